/*
 * Decodes pictures into small thumbnails and paints them as a centred grid into a frame. Painting
 * and hit testing take the place of a cell from the same calculation, so a click finds the cell
 * that was drawn as long as both are given the same frame size. The selection is an index into the
 * entries, kept within their range.
 */
#include "hosts/desktop/native/picture_list_picker.h"

#include <algorithm>

#include "engine/assets/image_decoder.h"
#include "engine/assets/image_ops.h"
#include "engine/platform/file_limits.h"
#include "engine/platform/regular_file.h"

namespace hosts {
namespace {

constexpr int kThumbnailSize = 192;
constexpr int kOutline = 3;

std::optional<engine::Image> thumbnailOf(const std::string& path, engine::Log& log) {
  engine::RegularFileRead file = engine::readRegularFile(path, engine::kPictureFileLimit);
  if (!file.bytes || file.bytes->empty()) return std::nullopt;
  const std::string& bytes = *file.bytes;
  auto picture = engine::decodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, path, log);
  if (!picture || picture->empty()) return std::nullopt;
  // The whole picture inside a square, as a gallery shows it.
  float scale = static_cast<float>(kThumbnailSize) / std::max(picture->width, picture->height);
  // A picture of 768 by 384 has scale 0.25 and becomes 192 by 96. One of 3840 by 10 would get
  // height 0, so each side is at least 1.
  int width = std::max(1, static_cast<int>(picture->width * scale));
  int height = std::max(1, static_cast<int>(picture->height * scale));
  return engine::resizeBilinear(*picture, width, height);
}

void fill(engine::Image& frame, int left, int top, int width, int height, std::uint8_t grey) {
  // Clipped to the frame, so a rectangle may hang over an edge without writing outside the pixels.
  for (int y = std::max(0, top); y < std::min(frame.height, top + height); ++y)
    for (int x = std::max(0, left); x < std::min(frame.width, left + width); ++x) {
      std::uint8_t* p = frame.pixel(x, y);
      p[0] = p[1] = p[2] = grey;
      p[3] = 255;
    }
}

// Nearest-neighbour, centred in the cell.
void drawThumbnail(engine::Image& frame, const engine::Image& thumbnail, int left, int top, int size) {
  float scale = static_cast<float>(size) / std::max(thumbnail.width, thumbnail.height);
  int width = static_cast<int>(thumbnail.width * scale), height = static_cast<int>(thumbnail.height * scale);
  // A 192 by 96 thumbnail in a cell of 96 is drawn as 96 by 48, starting 24 pixels below the top
  // of the cell.
  int x0 = left + (size - width) / 2, y0 = top + (size - height) / 2;
  for (int y = 0; y < height; ++y) {
    int fy = y0 + y;
    if (fy < 0 || fy >= frame.height) continue;
    // Dividing by the scale leads back to the source row; the bound catches rounding that would
    // pass the last one.
    const int sy = std::min(thumbnail.height - 1, static_cast<int>(y / scale));
    for (int x = 0; x < width; ++x) {
      int fx = x0 + x;
      if (fx < 0 || fx >= frame.width) continue;
      const std::uint8_t* s = thumbnail.pixel(std::min(thumbnail.width - 1, static_cast<int>(x / scale)), sy);
      std::uint8_t* d = frame.pixel(fx, fy);
      // Blends by the source's alpha over what is already there: white at alpha 128 over grey 48
      // gives 151.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * s[3] + d[c] * (255 - s[3])) / 255);
      d[3] = 255;
    }
  }
}

}  // namespace

PictureListPicker PictureListPicker::load(const std::vector<std::string>& paths, engine::Log& log) {
  std::vector<Entry> entries;
  for (const auto& path : paths) {
    // Only decoded pictures count towards the limit, so a broken file does not use up a place.
    // Once the grid is full, the remaining paths are not read.
    if (entries.size() == kMostEntries) break;
    if (auto thumbnail = thumbnailOf(path, log))
      entries.push_back({path, std::move(*thumbnail)});
    else
      log.warning("desktop: " + path + " is left out of the picture list: it does not decode");
  }
  return PictureListPicker(std::move(entries));
}

void PictureListPicker::moveSelection(int columns, int rows) {
  if (entries_.empty()) return;
  int last = static_cast<int>(entries_.size()) - 1;
  // A row is a step of three entries. With 7 entries and index 5 selected, one row down would be 8
  // and ends at 6, the last; one step right from the end of a row enters the next row.
  selected_ = std::clamp(selected_ + columns + rows * kColumns, 0, last);
}

PictureListPicker::Cell PictureListPicker::cellOf(int index, int frameWidth, int frameHeight) const {
  // In a frame of 800 by 1000 the gap is 20 and the size (800 - 80) / 3 = 240. Seven entries make
  // 3 rows, 760 high, so the grid starts at 120 and index 4 lies at x 280, y 380.
  int gap = std::max(4, frameWidth / 40);
  int size = (frameWidth - gap * (kColumns + 1)) / kColumns;
  int rows = (static_cast<int>(entries_.size()) + kColumns - 1) / kColumns;
  int gridHeight = rows * size + (rows - 1) * gap;
  // A grid taller than the frame starts one gap from the top and runs off the bottom.
  int top = std::max(gap, (frameHeight - gridHeight) / 2);
  return {gap + (index % kColumns) * (size + gap), top + (index / kColumns) * (size + gap), size};
}

int PictureListPicker::entryAt(int x, int y, int frameWidth, int frameHeight) const {
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    Cell cell = cellOf(i, frameWidth, frameHeight);
    // The right and lower edges are excluded, and a pixel in a gap belongs to no entry.
    if (x >= cell.x && x < cell.x + cell.size && y >= cell.y && y < cell.y + cell.size) return i;
  }
  return -1;
}

void PictureListPicker::paint(engine::Image& frame) const {
  fill(frame, 0, 0, frame.width, frame.height, 24);
  for (int i = 0; i < static_cast<int>(entries_.size()); ++i) {
    Cell cell = cellOf(i, frame.width, frame.height);
    // Painted before the cell, which covers its middle and leaves a border of 3 pixels. The gap is
    // at least 4, so the border does not touch the next cell.
    if (i == selected_)
      fill(frame, cell.x - kOutline, cell.y - kOutline, cell.size + 2 * kOutline, cell.size + 2 * kOutline, 240);
    fill(frame, cell.x, cell.y, cell.size, cell.size, 48);
    drawThumbnail(frame, entries_[i].thumbnail, cell.x, cell.y, cell.size);
  }
}

}  // namespace hosts

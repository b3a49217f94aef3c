/*
 * Lays equally sized pictures out in a grid, either edge to edge or as a sheet with margins and
 * labels. Both take the column from index % columns and the row from index / columns, and copy the
 * pixel rows straight into a new image. The sheet gathers the glyphs of its labels as quads while
 * it places pictures, then draws them in one pass. Images count rows from the top but quads count
 * from the bottom, so label positions are flipped on the way.
 */
#include "tools/sheet/contact_sheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/rasterizer.h"

namespace tools {
namespace {

// Nothing is clipped here: the picture must fit inside the sheet at this position. Pixels are four
// bytes each.
void copyPicture(engine::Image& sheet, const engine::Image& picture, int left, int top) {
  for (int y = 0; y < picture.height; ++y)
    std::memcpy(sheet.pixel(left, top + y), picture.row(y), static_cast<std::size_t>(picture.width) * 4);
}

// The label's glyphs as quads, centred on `centre` (screen pixels, origin bottom left).
void addLabel(std::vector<engine::DrawQuad>& quads, const engine::TextLayout& label, engine::Vec2 centre) {
  for (const engine::GlyphQuad& glyph : label.glyphs) {
    engine::DrawQuad quad;
    engine::Rect p = glyph.position, uv = glyph.uv;
    float x = centre.x + p.x, y = centre.y + p.y;
    // Corners run anticlockwise from the bottom left, and the uv entries below keep the same
    // order, so corner n samples uv n.
    quad.corners[0] = {x, y};
    quad.corners[1] = {x + p.width, y};
    quad.corners[2] = {x + p.width, y + p.height};
    quad.corners[3] = {x, y + p.height};
    quad.uv[0] = {uv.x, uv.y};
    quad.uv[1] = {uv.x + uv.width, uv.y};
    quad.uv[2] = {uv.x + uv.width, uv.y + uv.height};
    quad.uv[3] = {uv.x, uv.y + uv.height};
    quad.texture = glyph.texture.get();
    quads.push_back(quad);
  }
}

}  // namespace

engine::Image mosaic(std::span<const engine::Image> pictures, int columns) {
  if (pictures.empty() || columns < 1) return {};
  int width = pictures[0].width, height = pictures[0].height;
  // Division rounded up, so a part-filled last row still counts: 7 pictures in 3 columns give (7 +
  // 2) / 3 = 3 rows.
  int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  // With fewer pictures than columns the image is only as wide as the pictures: 2 in 5 columns
  // come out two wide.
  engine::Image whole(width * std::min(columns, static_cast<int>(pictures.size())), height * rows);
  for (std::size_t i = 0; i < pictures.size(); ++i)
    copyPicture(whole, pictures[i], static_cast<int>(i) % columns * width, static_cast<int>(i) / columns * height);
  return whole;
}

engine::Image composeContactSheet(std::span<const SheetTile> tiles, const SheetLayout& layout, engine::TextSystem& text,
                                  engine::Log& log) {
  if (tiles.empty()) return {};
  int tileWidth = tiles[0].picture.width, tileHeight = tiles[0].picture.height;
  int columns = std::max(1, layout.columns);
  int rows = (static_cast<int>(tiles.size()) + columns - 1) / columns;
  int cellWidth = tileWidth + layout.gap, cellHeight = tileHeight + layout.labelHeight + layout.gap;
  // The extra gap gives the right and bottom edges the margin the left and top have. With the
  // default layout and 100 x 80 pictures a cell is 108 x 112, and ten columns make 10 * 108 + 8 =
  // 1088 pixels.
  engine::Image sheet(columns * cellWidth + layout.gap, rows * cellHeight + layout.gap);
  engine::IntRect whole{0, 0, sheet.width, sheet.height};
  engine::clearImage(sheet, whole, {0.11f, 0.11f, 0.12f, 1});

  engine::TextStyle style;
  style.pixelSize = layout.labelPixelSize;
  style.anchor = engine::TextAnchor::MiddleCenter;
  std::vector<engine::TextLayout> labels;  // kept alive: the quads point at their atlas pages
  std::vector<engine::DrawQuad> quads;
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    const SheetTile& tile = tiles[i];
    // The position comes from the index, so a picture left out leaves its cell empty and the later
    // ones keep their places.
    if (tile.picture.width != tileWidth || tile.picture.height != tileHeight) {
      log.warning("contact sheet: " + tile.label + " is not the size of the first picture; left out");
      continue;
    }
    int left = layout.gap + static_cast<int>(i) % columns * cellWidth;
    int top = layout.gap + static_cast<int>(i) / columns * cellHeight;
    copyPicture(sheet, tile.picture, left, top);
    labels.push_back(text.layout(tile.label, style));
    float labelCentreFromTop = static_cast<float>(top + tileHeight) + layout.labelHeight * 0.5f;
    // Flips from rows below the top to height above the bottom: one row of 80-pixel pictures makes
    // a sheet 120 high, the label centre is 8 + 80 + 12 = 100 down, so y is 20.
    addLabel(quads, labels.back(), {left + tileWidth * 0.5f, sheet.height - labelCentreFromTop});
  }
  engine::ThreadPool threads(1);
  engine::Rasterizer rasterizer(log);
  rasterizer.drawQuads(sheet, whole, quads, threads);
  return sheet;
}

}  // namespace tools

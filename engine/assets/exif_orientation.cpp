#include "engine/assets/exif_orientation.h"

#include <cstddef>
#include <cstring>
#include <optional>

namespace engine {
namespace {

constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kExifSegment = 0xE1;  // APP1
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;

// Reads the TIFF structure inside the EXIF segment; every offset in it is untrusted.
class TiffReader {
 public:
  explicit TiffReader(std::span<const std::uint8_t> tiff) : tiff_(tiff) {}

  std::optional<int> orientation() {
    if (tiff_.size() < 8) return std::nullopt;
    if (std::memcmp(tiff_.data(), "II", 2) == 0)
      littleEndian_ = true;
    else if (std::memcmp(tiff_.data(), "MM", 2) != 0)
      return std::nullopt;
    auto firstDirectory = read32(4);
    if (!firstDirectory) return std::nullopt;
    auto entries = read16(*firstDirectory);
    if (!entries) return std::nullopt;
    for (std::size_t i = 0; i < *entries; ++i) {
      std::size_t entry = *firstDirectory + 2 + i * 12;
      auto tag = read16(entry), type = read16(entry + 2), value = read16(entry + 8);
      if (!tag || !type || !value) return std::nullopt;
      if (*tag == kOrientationTag && *type == kShortType) return *value;
    }
    return std::nullopt;
  }

 private:
  std::optional<std::uint32_t> readBytes(std::size_t offset, int count) const {
    if (offset > tiff_.size() || tiff_.size() - offset < static_cast<std::size_t>(count)) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
      int index = littleEndian_ ? count - 1 - i : i;
      value = (value << 8) | tiff_[offset + index];
    }
    return value;
  }
  std::optional<std::uint32_t> read16(std::size_t offset) const { return readBytes(offset, 2); }
  std::optional<std::uint32_t> read32(std::size_t offset) const { return readBytes(offset, 4); }

  std::span<const std::uint8_t> tiff_;
  bool littleEndian_ = false;
};

}  // namespace

int exifOrientation(std::span<const std::uint8_t> jpeg) {
  std::size_t at = 2;  // after the start-of-image marker
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    std::uint8_t marker = jpeg[at + 1];
    if (marker == kStartOfScan) break;  // metadata always comes before the picture data
    std::size_t length = (jpeg[at + 2] << 8) | jpeg[at + 3];
    if (length < 2 || at + 2 + length > jpeg.size()) break;
    auto segment = jpeg.subspan(at + 4, length - 2);
    if (marker == kExifSegment && segment.size() >= 6 && std::memcmp(segment.data(), "Exif\0\0", 6) == 0) {
      int orientation = TiffReader(segment.subspan(6)).orientation().value_or(1);
      return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    at += 2 + length;
  }
  return 1;
}

Image orientUpright(Image image, int orientation) {
  if (orientation < 2 || orientation > 8) return image;
  const std::ptrdiff_t w = image.width, h = image.height;
  // Each orientation is an affine walk through the source: where the output's first
  // pixel comes from, and how far the source index moves per output column and row.
  struct Walk {
    std::ptrdiff_t origin, perColumn, perRow;
  };
  const Walk walks[9] = {
      {},
      {0, 1, w},                      // 1: as stored
      {w - 1, -1, w},                 // 2: mirrored left-right
      {(h - 1) * w + w - 1, -1, -w},  // 3: turned 180
      {(h - 1) * w, 1, -w},           // 4: mirrored top-bottom
      {0, w, 1},                      // 5: transposed
      {(h - 1) * w, -w, 1},           // 6: needs a quarter turn clockwise
      {(h - 1) * w + w - 1, -w, -1},  // 7: transverse
      {w - 1, w, -1},                 // 8: needs a quarter turn anticlockwise
  };
  const Walk walk = walks[orientation];
  const bool swapsSides = orientation >= 5;
  Image upright(swapsSides ? image.height : image.width, swapsSides ? image.width : image.height);
  const auto* source = image.rgba.data();
  auto* target = upright.rgba.data();
  for (int y = 0; y < upright.height; ++y) {
    std::ptrdiff_t from = walk.origin + y * walk.perRow;
    for (int x = 0; x < upright.width; ++x, from += walk.perColumn, target += 4)
      std::memcpy(target, source + from * 4, 4);
  }
  return upright;
}

}  // namespace engine

/*
 * Converts uncompressed frames to RGBA row by row. Both converters first check the buffer against
 * the layout and only then touch the output picture, so the loops can read each row without
 * further bounds checks.
 */
#include "hosts/desktop/v4l2/pixel_conversion.h"

#include <algorithm>

#include "hosts/desktop/v4l2/yuyv_row.h"

namespace hosts {
namespace {

// True when `frame` holds every row of `layout`, each `rowBytes` long.
bool frameFits(std::span<const std::uint8_t> frame, const PlaneLayout& layout, std::size_t rowBytes) {
  // A width above zero makes rowBytes positive, so passing this line also rules out a division by
  // zero below.
  if (layout.width <= 0 || layout.height <= 0 || layout.bytesPerLine < rowBytes) return false;
  // The last row need not carry its padding.
  if (frame.size() < rowBytes) return false;
  // Counts the full strides before the last row. 640x480 YUYV with 1344 bytes per line needs 479 *
  // 1344 + 1280 = 645056 bytes; one byte less leaves room for only 478 strides and fails.
  return (frame.size() - rowBytes) / layout.bytesPerLine >= static_cast<std::size_t>(layout.height) - 1;
}

}  // namespace

std::size_t yuyvRowBytes(int width) {
  // Two pixels share four bytes; an odd last pixel still comes with its pair.
  return (static_cast<std::size_t>(std::max(width, 0)) + 1) / 2 * 4;
}

std::size_t rgb24RowBytes(int width) { return static_cast<std::size_t>(std::max(width, 0)) * 3; }

void resizePicture(engine::Image& picture, int width, int height) {
  if (picture.width == width && picture.height == height) return;
  picture = engine::Image(width, height);
}

bool yuyvToRgba(std::span<const std::uint8_t> frame, const PlaneLayout& layout, engine::Image& out) {
  if (!frameFits(frame, layout, yuyvRowBytes(layout.width))) return false;
  resizePicture(out, layout.width, layout.height);
  for (int row = 0; row < layout.height; ++row) {
    yuyvRowToRgba(frame.data() + static_cast<std::size_t>(row) * layout.bytesPerLine, out.row(row), layout.width);
  }
  return true;
}

bool rgb24ToRgba(std::span<const std::uint8_t> frame, const PlaneLayout& layout, engine::Image& out) {
  if (!frameFits(frame, layout, rgb24RowBytes(layout.width))) return false;
  resizePicture(out, layout.width, layout.height);
  for (int row = 0; row < layout.height; ++row) {
    // Each row starts from the stride, not from where the last one ended, which skips any padding.
    const std::uint8_t* in = frame.data() + static_cast<std::size_t>(row) * layout.bytesPerLine;
    std::uint8_t* pixel = out.row(row);
    for (int x = 0; x < layout.width; ++x, in += 3, pixel += 4) {
      pixel[0] = in[0];
      pixel[1] = in[1];
      pixel[2] = in[2];
      pixel[3] = 255;
    }
  }
  return true;
}

}  // namespace hosts

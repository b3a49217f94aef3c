#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/image.h"

namespace hosts {

// Where the pixels of an uncompressed frame lie in a capture buffer.
struct PlaneLayout {
  int width = 0;
  int height = 0;
  std::size_t bytesPerLine = 0;  // rows may be padded past their pixels
};

// The bytes of one unpadded row of `width` pixels (0 for no pixels).
std::size_t yuyvRowBytes(int width);
std::size_t rgb24RowBytes(int width);

// These write the frame into `out`, reusing its memory when the size already
// matches. They return false, leaving `out` as it was, when `frame` is too
// short for `layout` or the layout is impossible.

// YUYV 4:2:2 (Y0 U Y1 V), limited-range BT.601 as webcams send it.
bool yuyvToRgba(std::span<const std::uint8_t> frame, const PlaneLayout& layout, engine::Image& out);
// Packed R G B bytes.
bool rgb24ToRgba(std::span<const std::uint8_t> frame, const PlaneLayout& layout, engine::Image& out);

// Makes `picture` width x height, keeping its memory when it already is.
void resizePicture(engine::Image& picture, int width, int height);

}  // namespace hosts

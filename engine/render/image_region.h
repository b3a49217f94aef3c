#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/image.h"
#include "engine/render/int_rect.h"

namespace engine {

// A rectangle of an RGBA8 picture, seen in place. `pixels` points at the
// rectangle's TOP-left pixel and rows follow top to bottom, `stride` bytes
// apart, the same row order as Image.
struct ImageRegion {
  std::uint8_t* pixels = nullptr;
  std::ptrdiff_t stride = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  // Row y counted from the top of the region.
  std::uint8_t* row(int y) const { return pixels + y * stride; }
};

// True when the picture has a size and exactly the pixels for it.
inline bool wellFormed(const Image& image) {
  return image.width > 0 && image.height > 0 && image.rgba.size() == std::size_t(image.width) * image.height * 4;
}

// The pixels of `image` under `screenRect` (screen pixels, origin bottom left),
// cut to the picture; empty when they do not overlap or the picture is not
// well formed.
ImageRegion regionOf(Image& image, IntRect screenRect);

}  // namespace engine

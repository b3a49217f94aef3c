#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A plain RGBA8 picture. Rows are stored top row first (as in image files);
// APIs that take screen or texture coordinates say so where the origin is
// the bottom left.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}

  bool empty() const { return width <= 0 || height <= 0; }
  std::size_t byteSize() const { return rgba.size(); }
  std::uint8_t* row(int y) { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
  const std::uint8_t* row(int y) const { return rgba.data() + static_cast<std::size_t>(y) * width * 4; }
  std::uint8_t* pixel(int x, int y) { return row(y) + x * 4; }
  const std::uint8_t* pixel(int x, int y) const { return row(y) + x * 4; }
};

}  // namespace engine

#pragma once
#include <algorithm>

namespace engine {

// Integer pixel rectangle in screen pixels, origin at the bottom left.
struct IntRect {
  int x = 0, y = 0, width = 0, height = 0;

  constexpr bool empty() const { return width <= 0 || height <= 0; }
  constexpr int right() const { return x + width; }
  constexpr int top() const { return y + height; }
  constexpr IntRect intersected(IntRect o) const {
    const int left = std::max(x, o.x), bottom = std::max(y, o.y);
    const int w = std::min(right(), o.right()) - left, h = std::min(top(), o.top()) - bottom;
    return w > 0 && h > 0 ? IntRect{left, bottom, w, h} : IntRect{};
  }
  constexpr bool operator==(const IntRect&) const = default;
};

}  // namespace engine

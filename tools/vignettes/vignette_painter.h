#pragma once
#include <array>
#include <cstdint>

#include "engine/core/image.h"

namespace tools {

// An overlay that shades the edges of the picture: a colour whose opacity
// grows from `innerRadius` to `outerRadius`, measured as elliptical distance
// from the centre (1 reaches the middle of an edge along the shape's axes).
struct VignetteStyle {
  std::array<std::uint8_t, 3> colour{0, 0, 0};
  float edgeOpacity = 0.7f;  // at the outer radius and beyond
  float innerRadius = 0.5f;
  float outerRadius = 1.4f;
  float widthScale = 1;  // horizontal size of the ellipse; 1 with heightScale 1 is a circle
  float heightScale = 1;
  float falloffPower = 1;  // above 1 keeps the shading nearer the edges
};

// A straight-alpha RGBA overlay of size x size pixels.
engine::Image paintVignette(const VignetteStyle& style, int size);

}  // namespace tools

/*
 * Computes each pixel's opacity from its scaled distance to the centre; the colour is the same
 * everywhere and only alpha varies.
 */
#include "tools/vignettes/vignette_painter.h"

#include <algorithm>
#include <cmath>

namespace tools {

engine::Image paintVignette(const VignetteStyle& style, int size) {
  engine::Image image(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampling pixel centres keeps the shape symmetric: size 4 gives -0.75, -0.25, 0.25 and 0.75
      // before scaling.
      float u = ((x + 0.5f) / size * 2 - 1) / style.widthScale;
      float v = ((y + 0.5f) / size * 2 - 1) / style.heightScale;
      float distance = std::sqrt(u * u + v * v);
      // The radii must differ, as their difference is the divisor.
      float t = std::clamp((distance - style.innerRadius) / (style.outerRadius - style.innerRadius), 0.0f, 1.0f);
      float smooth = t * t * (3 - 2 * t);  // no visible ring where the shading starts
      float opacity = style.edgeOpacity * std::pow(smooth, style.falloffPower);
      std::uint8_t* pixel = image.pixel(x, y);
      pixel[0] = style.colour[0];
      pixel[1] = style.colour[1];
      pixel[2] = style.colour[2];
      pixel[3] = static_cast<std::uint8_t>(std::lround(opacity * 255));
    }
  }
  return image;
}

}  // namespace tools

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/image.h"
#include "engine/render/draw_quad.h"

namespace engine::test {

using Rgba = std::array<std::uint8_t, 4>;

// The pixel at screen position (x, y), origin bottom left.
inline Rgba screenPixel(const Image& image, int x, int y) {
  const std::uint8_t* p = image.pixel(x, image.height - 1 - y);
  return {p[0], p[1], p[2], p[3]};
}

inline Image filled(int width, int height, Rgba color) {
  Image image(width, height);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4)
    for (int c = 0; c < 4; ++c) image.rgba[i + c] = color[c];
  return image;
}

// A texture from texel rows listed top row first.
inline std::shared_ptr<Texture> textureOf(const std::vector<std::vector<Rgba>>& rows) {
  Image image(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      for (int c = 0; c < 4; ++c) image.pixel(x, y)[c] = rows[y][x][c];
  return std::make_shared<Texture>(std::move(image), nullptr);
}

// An axis-aligned quad from (x0, y0) to (x1, y1), corners counter-clockwise
// from the bottom left, showing the whole texture upright.
inline DrawQuad rectangle(float x0, float y0, float x1, float y1, const Texture* texture = nullptr,
                          Color tint = Color::white()) {
  DrawQuad q;
  q.corners[0] = {x0, y0};
  q.corners[1] = {x1, y0};
  q.corners[2] = {x1, y1};
  q.corners[3] = {x0, y1};
  q.uv[0] = {0, 0};
  q.uv[1] = {1, 0};
  q.uv[2] = {1, 1};
  q.uv[3] = {0, 1};
  q.texture = texture;
  q.tint = tint;
  return q;
}

}  // namespace engine::test

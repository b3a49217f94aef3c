#pragma once
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/image.h"
#include "engine/render/draw_quad.h"
#include "engine/render/particle_random.h"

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

inline std::shared_ptr<Texture> noiseTexture(int w, int h, std::uint64_t seed) {
  ParticleRandom random(seed);
  Image image(w, h);
  for (std::uint8_t& byte : image.rgba) byte = static_cast<std::uint8_t>(random.next());
  return std::make_shared<Texture>(std::move(image), nullptr);
}

// A bit of everything: a full picture, turned, sheared, projected and
// mirrored quads in every blend mode and filter, some partly off screen.
inline std::vector<DrawQuad> mixedScene(const std::vector<std::shared_ptr<Texture>>& textures, int w, int h) {
  ParticleRandom random(99);
  std::vector<DrawQuad> quads{rectangle(0, 0, float(w), float(h), textures[0].get())};
  quads[0].blend = BlendMode::Opaque;
  for (int i = 0; i < 120; ++i) {
    const float cx = random.between(-20, w + 20.0f), cy = random.between(-20, h + 20.0f);
    const float sx = random.between(-60, 60), sy = random.between(-60, 60);  // negative: mirrored
    const float turn = random.between(0, 2 * kPi), shear = random.between(-0.5f, 0.5f);
    DrawQuad q = rectangle(0, 0, 1, 1, random.unit() < 0.2f ? nullptr : textures[1 + i % 2].get(),
                           {random.unit(), random.unit(), random.unit(), random.unit()});
    const Vec2 unit[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int k = 0; k < 4; ++k) {
      const float x = (unit[k].x + shear * unit[k].y) * sx, y = unit[k].y * sy;
      q.corners[k] = {cx + x * std::cos(turn) - y * std::sin(turn), cy + x * std::sin(turn) + y * std::cos(turn)};
    }
    if (i % 5 == 0) q.invW[1] = q.invW[2] = random.between(0.3f, 0.9f);
    q.blend = static_cast<BlendMode>(i % 3);
    q.filter = i % 4 == 0 ? SampleFilter::Nearest : SampleFilter::Bilinear;
    quads.push_back(q);
  }
  return quads;
}

}  // namespace engine::test

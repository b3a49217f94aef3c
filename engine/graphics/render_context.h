#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/math.h"
#include "engine/graphics/material.h"

namespace engine {

class Camera;
class TextSystem;

// One quad in world space, as renderers hand it to the camera pass.
struct WorldQuad {
  Vec3 corners[4];  // bottom-left, bottom-right, top-right, top-left
  Vec2 uv[4];       // texture coordinates, origin bottom left
  const Texture* texture = nullptr;
  Color tint = Color::white();
  BlendMode blend = BlendMode::Alpha;
  SampleFilter filter = SampleFilter::Bilinear;
};

// What a renderer sees while a camera collects its quads.
class RenderContext {
 public:
  RenderContext(const Camera& camera, Vec2 target, TextSystem& text);

  const Camera& camera() const { return camera_; }
  TextSystem& text() const { return text_; }
  // Pixels per world unit at a point, for renderers (text) that rasterise at
  // the size they appear on screen.
  float pixelsPerUnit(Vec3 world) const;

  void add(const WorldQuad& quad) { quads_.push_back(quad); }
  void add(std::span<const WorldQuad> quads) { quads_.insert(quads_.end(), quads.begin(), quads.end()); }
  std::vector<WorldQuad>& quads() { return quads_; }

 private:
  const Camera& camera_;
  TextSystem& text_;
  int viewportHeight_;                    // in pixels of the target
  mutable std::optional<Mat4> toCamera_;  // worked out on first use
  std::vector<WorldQuad> quads_;
};

}  // namespace engine

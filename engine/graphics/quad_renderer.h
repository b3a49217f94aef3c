#pragma once
#include <cstdint>

#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"

namespace engine {

// A flat square of side 1 in the object's XY plane, centred on it, facing -Z
// (towards a camera that looks along +Z), drawn with a material.
class QuadRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(QuadRenderer)
  QuadRenderer() = default;
  explicit QuadRenderer(MaterialPtr m) : material(std::move(m)) {}

  MaterialPtr material;

  void collect(RenderContext& context) const override;
  void describe(FieldVisitor& v) const override;

 private:
  // The corners in the world, kept while the object's world matrix stays.
  mutable std::uint64_t cornersVersion_ = 0;  // none yet: world versions start at 1
  mutable Vec3 corners_[4];
};

}  // namespace engine

/*
 * Turns a unit square and its material into one world quad per collect, keeping the transformed
 * corners between calls; without a material it adds nothing.
 */
#include "engine/graphics/quad_renderer.h"

#include "engine/scene/scene_object.h"

namespace engine {

void QuadRenderer::collect(RenderContext& context) const {
  if (!material) return;
  if (const std::uint64_t version = object().worldVersion(); version != cornersVersion_) {
    const Mat4& m = object().localToWorld();
    // Anticlockwise from the bottom left, the same order as the uv table below.
    const Vec3 local[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    for (int i = 0; i < 4; ++i) corners_[i] = m.transformPoint(local[i]);
    cornersVersion_ = version;
  }
  WorldQuad q;
  const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (int i = 0; i < 4; ++i) {
    q.corners[i] = corners_[i];
    // Scale first, then offset: scale 2 with offset 0.5 maps 0..1 to 0.5..2.5.
    q.uv[i] = {uv[i].x * material->textureScale.x + material->textureOffset.x,
               uv[i].y * material->textureScale.y + material->textureOffset.y};
  }
  // Material fields are read on each collect, so edits show without a new world version.
  q.texture = material->mainTexture.get();
  q.tint = material->color;
  q.blend = material->blend;
  q.filter = material->filter;
  context.add(q);
}

void QuadRenderer::describe(FieldVisitor& v) const {
  Renderer::describe(v);
  if (!material) return;
  v.field("texture", material->mainTexture ? material->mainTexture->name() : std::string());
}

}  // namespace engine

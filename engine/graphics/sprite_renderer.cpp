/*
 * Builds a single textured quad from a sprite's texel rectangle, pivot and scale, and places it in
 * the world with the object's transform.
 */
#include "engine/graphics/sprite_renderer.h"

#include "engine/scene/scene_object.h"

namespace engine {

namespace {
Rect texelRect(const Sprite& s) {
  if (s.rect.width > 0 && s.rect.height > 0) return s.rect;
  return {0, 0, float(s.texture->width()), float(s.texture->height())};
}
}  // namespace

Vec2 SpriteRenderer::size() const {
  // Tested before texelRect, which reads the texture's size when the rectangle is empty, and
  // before dividing by pixelsPerUnit.
  if (!sprite.texture || sprite.pixelsPerUnit <= 0) return {};
  Rect r = texelRect(sprite);
  return {r.width / sprite.pixelsPerUnit, r.height / sprite.pixelsPerUnit};
}

void SpriteRenderer::collect(RenderContext& context) const {
  if (!sprite.texture || sprite.pixelsPerUnit <= 0) return;
  Rect r = texelRect(sprite);
  Vec2 s = size();
  // A 200 x 100 texel sprite at 100 pixels per unit is 2 x 1 units; a centred pivot puts its lower
  // left corner at (-1, -0.5).
  float x0 = -sprite.pivot.x * s.x, y0 = -sprite.pivot.y * s.y;
  float u0 = r.x / sprite.texture->width(), u1 = (r.x + r.width) / sprite.texture->width();
  float v0 = r.y / sprite.texture->height(), v1 = (r.y + r.height) / sprite.texture->height();
  // Flipping swaps texture coordinates and leaves the corners alone, so the sprite mirrors within
  // its own rectangle, whatever the pivot.
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  Mat4 m = object().localToWorld();
  WorldQuad q;
  q.corners[0] = m.transformPoint({x0, y0, 0});
  q.corners[1] = m.transformPoint({x0 + s.x, y0, 0});
  q.corners[2] = m.transformPoint({x0 + s.x, y0 + s.y, 0});
  q.corners[3] = m.transformPoint({x0, y0 + s.y, 0});
  q.uv[0] = {u0, v0};
  q.uv[1] = {u1, v0};
  q.uv[2] = {u1, v1};
  q.uv[3] = {u0, v1};
  q.texture = sprite.texture.get();
  q.tint = color;
  context.add(q);
}

void SpriteRenderer::describe(FieldVisitor& v) const {
  Renderer::describe(v);
  v.field("sprite", sprite.texture ? sprite.texture->name() : std::string());
  v.field("flipX", flipX);
  v.field("flipY", flipY);
  v.field("alpha", color.a);
}

}  // namespace engine

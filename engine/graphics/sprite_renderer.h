#pragma once
#include "engine/assets/texture.h"
#include "engine/graphics/renderer.h"

namespace engine {

// A part of a texture shown at a fixed size in world units.
struct Sprite {
  TexturePtr texture;
  Rect rect;               // in texels, origin bottom left; empty: the whole texture
  Vec2 pivot{0.5f, 0.5f};  // fraction of the rect that sits on the object's origin
  float pixelsPerUnit = 100;
};

// Draws a sprite tinted by a colour, optionally flipped.
class SpriteRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(SpriteRenderer)
  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  // The sprite's size in local units.
  Vec2 size() const;
  void collect(RenderContext& context) const override;
  void describe(FieldVisitor& v) const override;
};

}  // namespace engine

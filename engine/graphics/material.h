#pragma once
#include <memory>

#include "engine/assets/texture.h"
#include "engine/core/math.h"
#include "engine/render/draw_quad.h"

namespace engine {

// What a surface looks like: a main texture (none: plain colour) tinted by a
// colour. Materials are shared: changing one changes every renderer using it.
struct Material {
  TexturePtr mainTexture;
  Color color = Color::white();
  BlendMode blend = BlendMode::Alpha;
  SampleFilter filter = SampleFilter::Bilinear;
  Vec2 textureScale{1, 1};
  Vec2 textureOffset{0, 0};
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr makeMaterial(TexturePtr texture = {}, Color color = Color::white()) {
  auto m = std::make_shared<Material>();
  m->mainTexture = std::move(texture);
  m->color = color;
  return m;
}

}  // namespace engine

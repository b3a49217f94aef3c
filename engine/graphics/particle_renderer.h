#pragma once
#include "engine/assets/texture.h"
#include "engine/graphics/renderer.h"
#include "engine/render/particles.h"

namespace engine {

// A particle system: an emitter simulated in the object's space every frame,
// each particle drawn as a square sprite facing the camera.
class ParticleRenderer : public Renderer {
 public:
  ENGINE_COMPONENT(ParticleRenderer)
  explicit ParticleRenderer(ParticleSettings settings, TexturePtr texture = {})
      : emitter(std::move(settings)), texture(std::move(texture)) {}

  ParticleEmitter emitter;
  TexturePtr texture;  // none: plain squares
  BlendMode blend = BlendMode::Alpha;
  bool playOnEnable = true;

  void collect(RenderContext& context) const override;
  void describe(FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void update() override;
};

}  // namespace engine

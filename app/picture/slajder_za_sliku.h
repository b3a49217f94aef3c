#pragma once
#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// Horizontal swipes on the picture change the look: a release more than one
// world unit right of the press selects the previous look, more than one unit
// left the next. The swipe must start on this object's collider.
class SlajderZaSliku : public engine::Component {
 public:
  ENGINE_COMPONENT(SlajderZaSliku)

  engine::SceneObject* ObjSaSkriptom = nullptr;  // receives "OdaberiEfekat"
  const engine::Camera* KameraZaRayCast = nullptr;
  bool bool_prst_dole = false;
  engine::Vec3 pocetna_pozicija_misa;
  engine::Vec3 trenutna_pozicija_misa;

  // The look step of a swipe that travelled `x` world units: -1, +1 or 0.
  static int korakZaPotez(float x);

  void describe(engine::FieldVisitor& v) const override;

 protected:
  // Covers the crop square, whatever the screen's shape.
  void onEnable() override;
  void onDisable() override { bool_prst_dole = false; }
  void update() override;

 private:
  engine::Vec3 tacka() const;
};

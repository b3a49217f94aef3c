#pragma once
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// On the countdown text: its animation calls PromeniTekst once a cycle, and
// each call is one step of the camera screen's countdown.
class SkriptaZaMenjanjeTekstaZaTajmer : public engine::Component {
 public:
  ENGINE_COMPONENT(SkriptaZaMenjanjeTekstaZaTajmer)

  engine::SceneObject* kontrolaKamere = nullptr;

  void PromeniTekst();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override { v.field("kontrolaKamere", kontrolaKamere); }
};

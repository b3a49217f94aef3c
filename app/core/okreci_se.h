#pragma once
#include "engine/scene/component.h"

// A spinner: turns its object about its own z axis every frame. The speed is
// per frame, not per second, so the spin follows the frame rate.
class OkreciSe : public engine::Component {
 public:
  ENGINE_COMPONENT(OkreciSe)

  float brzina_rotacije = 0.1f;  // degrees per frame

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void update() override;
};

#pragma once
#include "engine/scene/component.h"

namespace engine {
class Camera;
}

// Moves its object, once when it starts, onto the left or right edge of a
// camera's view, keeping its own height and depth.
class LevoDesno : public engine::Component {
 public:
  ENGINE_COMPONENT(LevoDesno)

  engine::Camera* KameraUOdnosuNaKojuSePoravnava = nullptr;
  bool desno = false;  // the right edge; else the left

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void start() override;
};

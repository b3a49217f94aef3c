#pragma once
#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

// The second rate dialog: OK opens the app's store page; back and no close
// it. Lives on the dialog's own object, whose backdrop keeps taps from the
// screen below.
class kontrolaRateDijalog2 : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaRateDijalog2)

  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_ok = nullptr;
  engine::SceneObject* dugme_no = nullptr;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  TapButtons dugmad_;
};

#pragma once
#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

// The first rate dialog: does the user like the app? OK leads to the second
// dialog; back, maybe and no close it. Lives on the dialog's own object,
// whose backdrop keeps taps from the screen below.
class kontrolaRateDijalog1 : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaRateDijalog1)

  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_ok = nullptr;
  engine::SceneObject* dugme_maybe = nullptr;
  engine::SceneObject* dugme_no = nullptr;
  engine::SceneObject* RateDijalog2 = nullptr;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  TapButtons dugmad_;
};

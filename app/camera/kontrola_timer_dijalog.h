#pragma once
#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The credits of the self-timer's artwork, opened from the settings screen:
// close, and three links (the artwork's licence, its maker, the artwork's own
// page). The links are opened by the native side by name, so the addresses
// are the host's settings, not the app's.
class kontrolaTimerDijalog : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaTimerDijalog)

  engine::SceneObject* dugme_back = nullptr;
  engine::SceneObject* dugme_ok = nullptr;
  engine::SceneObject* dugme_za_licencu = nullptr;
  engine::SceneObject* dugme_za_autora = nullptr;
  engine::SceneObject* dugme_za_slicicu = nullptr;

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void update() override;

 private:
  void otvori(const char* stranica);
  TapButtons dugmad_;
};

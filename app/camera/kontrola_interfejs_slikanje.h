#pragma once
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// The capture screens' buttons: placed for the screen's shape once, when the
// controls start, and the set that a photo must not show hidden while one is
// taken (and shown again after).
class kontrolaInterfejsSlikanje : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaInterfejsSlikanje)

  engine::SceneObject* dugme_za_slikanje = nullptr;
  engine::SceneObject* dugme_switch_camera = nullptr;
  engine::SceneObject* dugme_tajmer = nullptr;
  engine::SceneObject* dugme_more_apps = nullptr;
  engine::SceneObject* dugme_galerija = nullptr;
  engine::SceneObject* dugme_blic = nullptr;
  engine::SceneObject* dugme_settings = nullptr;
  engine::SceneObject* FadeImeEfekta = nullptr;

  void Postavi_Sve_Dugmice_Na_mesto();
  // The camera screen's capture: switch, timer, shuffle and settings; the caption stops.
  void Iskljuci_Dugmice_Pri_Slikanju();
  void Ukljuci_Dugmice_Posle_Slikanja();
  // The picture screen's capture: settings and shuffle; the caption stops.
  void Iskljuci_Dugmice_Pri_Slikanju_Slike_Iz_Galerije();
  void Ukljuci_Dugmice_Posle_Slikanja_Slike_Iz_Galerije();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void start() override { Postavi_Sve_Dugmice_Na_mesto(); }

 private:
  void stopCaption();
};

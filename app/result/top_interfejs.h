#pragma once
#include <vector>

#include "app/core/tap_buttons.h"
#include "engine/scene/component.h"

// The top interface of the result screen's test scene: its title and the
// button that opens the result screen. The result screen hides them when it
// opens (Deaktiviraj_Sve_Tekstove) and asks to be closed
// (Deaktiviraj_Slikanje), which brings them back. Main thread only.
class TopInterfejs : public engine::Component {
 public:
  ENGINE_COMPONENT(TopInterfejs)

  std::vector<engine::SceneObject*> elementi;   // hidden while the result screen is shown
  engine::SceneObject* dugme_slikaj = nullptr;  // opens the result screen
  engine::SceneObject* ZadnjiEkran = nullptr;   // the result screen's root

  void Deaktiviraj_Sve_Tekstove();
  void Deaktiviraj_Slikanje();
  void Otvori();

  const engine::MessageTable* messages() const override;

 protected:
  void awake() override;
  void update() override;

 private:
  TapButtons taps_;
};

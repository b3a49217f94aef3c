#pragma once
#include <string>
#include <vector>

#include "engine/scene/component.h"

// Keeps the gift icons hidden: at start, whenever its object is switched on,
// and when the native side asks. Nothing shows them. One instance, the app
// context's `KP`; a second hides the icons, then removes its own object.
class kontrolaPokloncica : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaPokloncica)

  std::vector<engine::SceneObject*> pokloni;

  void IskljuciPoklone();
  void IskljuciPokloneString(const std::string&) { IskljuciPoklone(); }

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onDestroy() override;
};

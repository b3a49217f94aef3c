#pragma once
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

// The app's one sound player: a click, the shutter, the effect-strip click and
// the shuffle sound, silent while the sound switch is off.
class Zvuci : public engine::Component {
 public:
  ENGINE_COMPONENT(Zvuci)

  std::vector<engine::AudioSource*> zvuci_sve;  // by sound index

  void Pusti_Zvuk_0() { Pusti_Zvuk_Po_Indeksu(0); }
  void Pusti_Zvuk_1() { Pusti_Zvuk_Po_Indeksu(1); }
  void Pusti_Zvuk_2() { Pusti_Zvuk_Po_Indeksu(2); }
  void Pusti_Zvuk_3() { Pusti_Zvuk_Po_Indeksu(3); }
  void Pusti_Zvuk_Po_Indeksu(int indeks);

  // Plays a sound through the scene's live player, if there is one.
  static void pusti(const engine::Component& from, int indeks);

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onDestroy() override;
};

#include "app/core/zvuci.h"

#include "app/core/podesavanja.h"
#include "engine/runtime/audio_source.h"
#include "engine/scene/scene.h"

Zvuci* Zvuci::mZvuci = nullptr;

void Zvuci::awake() {
  if (mZvuci && mZvuci != this) {
    scene().destroy(object());
    return;
  }
  mZvuci = this;
}

void Zvuci::onDestroy() {
  if (mZvuci == this) mZvuci = nullptr;
}

void Zvuci::Pusti_Zvuk_Po_Indeksu(int indeks) {
  if (!Podesavanja::sound_on) return;
  if (indeks < 0 || indeks >= static_cast<int>(zvuci_sve.size()) || !zvuci_sve[indeks]) return;
  zvuci_sve[indeks]->play();
}

void Zvuci::describe(engine::FieldVisitor& v) const {
  v.field("isPlayer", mZvuci == this);
  v.field("sounds", static_cast<int>(zvuci_sve.size()));
}

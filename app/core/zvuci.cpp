/*
 * Keeps one player registered in the app context, where the static call finds it from another
 * component. A request then passes the sound switch and an index check before it reaches an audio
 * source, so a bad index or an empty entry is silent.
 */
#include "app/core/zvuci.h"

#include "app/core/app_context.h"
#include "engine/runtime/audio_source.h"
#include "engine/scene/scene.h"

void Zvuci::awake() {
  Zvuci*& mZvuci = appContext(*this).mZvuci;
  if (mZvuci && mZvuci != this) {
    scene().destroy(object());
    return;
  }
  mZvuci = this;
}

void Zvuci::onDestroy() {
  Zvuci*& mZvuci = appContext(*this).mZvuci;
  // A duplicate that awake destroys must not clear the slot the live player holds.
  if (mZvuci == this) mZvuci = nullptr;
}

void Zvuci::pusti(const engine::Component& from, int indeks) {
  if (Zvuci* player = appContext(from).mZvuci) player->Pusti_Zvuk_Po_Indeksu(indeks);
}

void Zvuci::Pusti_Zvuk_Po_Indeksu(int indeks) {
  if (!podesavanja(*this).sound_on) return;
  if (indeks < 0 || indeks >= static_cast<int>(zvuci_sve.size()) || !zvuci_sve[indeks]) return;
  zvuci_sve[indeks]->play();
}

void Zvuci::describe(engine::FieldVisitor& v) const {
  v.field("isPlayer", appContext(*this).mZvuci == this);
  v.field("sounds", static_cast<int>(zvuci_sve.size()));
}

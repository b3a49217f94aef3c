/*
 * Shows a caption for a fixed time when the selected look changes. The start message compares the
 * shared settings' indeks_efekta with the index shown last, restarts the animation and replaces
 * the pending hide routine. That routine, the stop message and onEnable all end in the same hiding
 * method.
 */
#include "app/effects/fade_ime_efekta.h"

#include "app/core/app_context.h"
#include "app/protocol/protocol.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {
constexpr double kTrajanjeImena = 1;
}  // namespace

SceneObject* FadeImeEfekta::part(std::size_t index) const {
  return index < object().childCount() ? &object().child(index) : nullptr;
}

void FadeImeEfekta::Pocni_Prikaz_Imena_Efekta() {
  int indeks = podesavanja(*this).indeks_efekta;
  // Hiding leaves prethodni_indeks_efekta alone, so choosing the same look again shows nothing.
  if (indeks == prethodni_indeks_efekta) return;
  prethodni_indeks_efekta = indeks;
  if (SceneObject* ime = part(1)) {
    ime->setActive(true);
    if (Animator* animator = ime->getComponent<Animator>()) {
      animator->setEnabled(true);
      animator->play(kStanje);
    }
  }
  animacija = true;
  // An older timer would hide the new caption too early: with changes at 0 s and 0.6 s, it must go
  // at 1.6 s, not at 1 s.
  stopRoutine("Cekaj_Pa_Iskljuci");
  startRoutine(Cekaj_Pa_Iskljuci(), "Cekaj_Pa_Iskljuci");
}

Routine FadeImeEfekta::Cekaj_Pa_Iskljuci() {
  co_await WaitSeconds{kTrajanjeImena};
  Prekidaj_Prikaz_Imena_Efekta();
}

void FadeImeEfekta::Prekidaj_Prikaz_Imena_Efekta() {
  animacija = false;
  SceneObject* ime = part(1);
  if (Animator* animator = ime ? ime->getComponent<Animator>() : nullptr) animator->stop();
  if (SceneObject* senka = part(0)) senka->setActive(false);
  if (ime) ime->setActive(false);
}

const MessageTable* FadeImeEfekta::messages() const {
  static const MessageTable table =
      MessageTable::of<FadeImeEfekta>()
          .on(protocol::message::Pocni_Prikaz_Imena_Efekta, &FadeImeEfekta::Pocni_Prikaz_Imena_Efekta)
          .on(protocol::message::Prekidaj_Prikaz_Imena_Efekta, &FadeImeEfekta::Prekidaj_Prikaz_Imena_Efekta)
          .build();
  return &table;
}

void FadeImeEfekta::describe(FieldVisitor& v) const {
  v.field("prethodni_indeks_efekta", prethodni_indeks_efekta);
  v.field("animacija", animacija);
}

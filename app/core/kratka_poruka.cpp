/*
 * Puts a language entry on a text mesh and blanks it after a delay, with the instance found
 * through the app context's `poruka` pointer.
 */
#include "app/core/kratka_poruka.h"

#include "app/core/app_context.h"
#include "app/localisation/spisak_tekstova.h"
#include "engine/graphics/text_mesh.h"

using namespace engine;

void KratkaPoruka::awake() { appContext(*this).poruka = this; }

void KratkaPoruka::onDestroy() {
  // Another instance may have registered since, and its pointer must survive this one's end.
  if (appContext(*this).poruka == this) appContext(*this).poruka = nullptr;
}

void KratkaPoruka::prikazi(const Component& from, int unos) {
  if (KratkaPoruka* poruka = appContext(from).poruka) poruka->Prikazi(unos);
}

void KratkaPoruka::Prikazi(int unos) {
  if (!tekst) return;
  Spisak_Tekstova::postavi(*this, *tekst, unos);
  // Without this stop, the countdown of an earlier line would blank the new one too soon.
  stopRoutine("Sakrij");
  startRoutine(Sakrij(), "Sakrij");
}

Routine KratkaPoruka::Sakrij() {
  co_await WaitSeconds{trajanje};
  if (tekst) tekst->text.clear();
}

void KratkaPoruka::describe(FieldVisitor& v) const { v.field("tekst", tekst ? tekst->text : std::string()); }

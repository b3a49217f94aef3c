/*
 * Registers the four button handlers once in awake and polls them every frame. Each enable resets
 * temp_transform and reports the dialog as shown. OK activates the second dialog before this one
 * switches its own object off.
 */
#include "app/dialogs/kontrola_rate_dijalog1.h"

#include "app/core/komunikacija.h"
#include "app/core/zvuci.h"
#include "engine/runtime/engine.h"

using namespace engine;

void kontrolaRateDijalog1::awake() {
  auto zatvori = [this] {
    Zvuci::pusti(*this, 0);
    object().setActive(false);
  };
  dugmad_.add(dugme_ok, [this] {
    Zvuci::pusti(*this, 0);
    // With RateDijalog2 unset, OK still closes this dialog.
    if (RateDijalog2) RateDijalog2->setActive(true);
    object().setActive(false);
  });
  for (SceneObject* b : {dugme_back, dugme_maybe, dugme_no}) dugmad_.add(b, zatvori);
}

void kontrolaRateDijalog1::onEnable() {
  dugmad_.temp_transform = nullptr;
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->Flurry_Event("prikazan do you like this app dijalog");
}

void kontrolaRateDijalog1::update() { dugmad_.poll(engine()); }

void kontrolaRateDijalog1::describe(FieldVisitor& v) const {
  v.field("temp_transform", dugmad_.temp_transform);
  v.field("RateDijalog2", RateDijalog2);
}

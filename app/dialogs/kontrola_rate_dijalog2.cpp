/*
 * Registers the button handlers once in awake and polls them every frame; each enable resets
 * temp_transform and reports the dialog as shown. Closing only deactivates the object, so the
 * handlers stay registered for the next showing.
 */
#include "app/dialogs/kontrola_rate_dijalog2.h"

#include "app/core/komunikacija.h"
#include "app/core/zvuci.h"
#include "engine/runtime/engine.h"

using namespace engine;

void kontrolaRateDijalog2::awake() {
  auto zatvori = [this] {
    Zvuci::pusti(*this, 0);
    object().setActive(false);
  };
  dugmad_.add(dugme_ok, [this] {
    Zvuci::pusti(*this, 0);
    // Closed first, so a failing store call still takes the dialog away.
    object().setActive(false);
    // Without a hub the dialog has already closed, and both the event and the rating call are
    // skipped.
    if (Komunikacija* hub = Komunikacija::Sistem(*this)) {
      hub->Flurry_Event("klik na rate dijalog");
      hub->Rate();
    }
  });
  for (SceneObject* b : {dugme_back, dugme_no}) dugmad_.add(b, zatvori);
}

void kontrolaRateDijalog2::onEnable() {
  dugmad_.temp_transform = nullptr;
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->Flurry_Event("prikazan rate dijalog");
}

void kontrolaRateDijalog2::update() { dugmad_.poll(engine()); }

void kontrolaRateDijalog2::describe(FieldVisitor& v) const { v.field("temp_transform", dugmad_.temp_transform); }

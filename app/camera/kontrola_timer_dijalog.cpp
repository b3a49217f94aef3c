/*
 * Ties the dialog's five buttons to their actions on awake and polls them for taps on each update.
 * Two of them close the dialog by deactivating its object; the other three pass a page name to the
 * native side through the communication hub.
 */
#include "app/camera/kontrola_timer_dijalog.h"

#include "app/core/komunikacija.h"
#include "app/core/zvuci.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void kontrolaTimerDijalog::awake() {
  auto zatvori = [this] {
    Zvuci::pusti(*this, 0);
    object().setActive(false);
  };
  // The handlers hold this, and dugmad_, which keeps them, is a member of the same component.
  dugmad_.add(dugme_back, zatvori);
  dugmad_.add(dugme_ok, zatvori);
  dugmad_.add(dugme_za_licencu, [this] { otvori(protocol::page::kTimerLicence); });
  dugmad_.add(dugme_za_autora, [this] { otvori(protocol::page::kTimerAuthor); });
  dugmad_.add(dugme_za_slicicu, [this] { otvori(protocol::page::kTimerPicture); });
}

void kontrolaTimerDijalog::update() { dugmad_.poll(engine()); }

void kontrolaTimerDijalog::otvori(const char* stranica) {
  Zvuci::pusti(*this, 0);
  // Without a hub the click still sounds, but no page is asked for.
  if (Komunikacija* hub = Komunikacija::Sistem(*this))
    hub->Android_Funkcija_String(protocol::native::OtvoriStranicu, stranica);
}

void kontrolaTimerDijalog::describe(FieldVisitor& v) const {
  v.field("dugme_back", dugme_back);
  v.field("dugme_ok", dugme_ok);
  v.field("dugme_za_licencu", dugme_za_licencu);
  v.field("dugme_za_autora", dugme_za_autora);
  v.field("dugme_za_slicicu", dugme_za_slicicu);
  v.field("temp_transform", dugmad_.temp_transform);
}

/*
 * Drives the settings screen: awake() binds buttons to actions, onEnable() hides the screen it was
 * opened from, update() polls taps and the back key, and Zatvori() undoes the hiding. Podesavanja
 * holds the shared state: myUlazUSettings says where the user came from. It must be set before the
 * screen comes on and stay put until it closes, since both ends choose their object list by it.
 */
#include "app/settings/kontrola_settings.h"

#include <functional>

#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/core/zvuci.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Stanje = Podesavanja::StanjeAplikacije;
using Ulaz = Podesavanja::UlazUGaleriju;

namespace {

// Null entries are passed over, so a list may have gaps.
void ukljuci(const std::vector<SceneObject*>& objekti, bool on) {
  for (SceneObject* o : objekti)
    if (o) o->setActive(on);
}

void ukljuci(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

}  // namespace

void kontrolaSettings::awake() {
  // Each action starts with the click, save the sound switch's.
  auto saKlikom = [this](std::function<void()> action) {
    // Captures the action by value, because the stored handler outlives this awake() call.
    return [this, action] {
      Zvuci::pusti(*this, 0);
      action();
    };
  };
  auto hub = [this](void (Komunikacija::*operation)()) {
    return [this, operation] {
      // Looked up at each tap rather than in awake(); without a Komunikacija the tap just makes
      // its click.
      if (Komunikacija* sistem = Komunikacija::Sistem(*this)) (sistem->*operation)();
    };
  };
  auto rate = [this, hub] {
    // Recorded before the call, so "Rateovao" becomes 1 even when no Komunikacija is found.
    engine().preferences().setInt("Rateovao", 1);
    hub (&Komunikacija::Rate)();
  };
  auto zvuk = [this] {
    ToggleSound();
    Zvuci::pusti(*this, 0);  // after the switch: heard only when sound just came on
  };
  dugmad_.add(dugme_back, saKlikom([this] { Zatvori(); }));
  dugmad_.add(dugme_counter_timer, saKlikom([this] { ukljuci(Dijalog_Timer, true); }));
  for (SceneObject* b : {dugme_send_feedback, dugme_send_feedback_Android})
    dugmad_.add(b, saKlikom(hub(&Komunikacija::MailTo)));
  for (SceneObject* b : {dugme_rate_this_app, dugme_rate_this_app_Android}) dugmad_.add(b, saKlikom(rate));
  for (SceneObject* b : {dugme_more_apps, dugme_more_apps_Android})
    dugmad_.add(b, saKlikom(hub(&Komunikacija::MoreApps)));
  for (SceneObject* b : {dugme_sound, dugme_sound_Android}) dugmad_.add(b, zvuk);
  dugmad_.add(dugme_calldorado_settings, saKlikom(hub(&Komunikacija::CalldoradoSettings)));
  for (SceneObject* b : {dugme_like_us_on_fb, dugme_like_us_on_fb_2})
    dugmad_.add(b, saKlikom(hub(&Komunikacija::LikeUsOnFacebook)));
}

void kontrolaSettings::onEnable() {
  dugmad_.temp_transform = nullptr;
  ukljuci(SettingsiOS, true);
  // The plain group is the one shown; the Android group's buttons are bound in awake() all the
  // same.
  ukljuci(SettingsAndroid, false);
  podesavanja(*this).trenutnoStanjeAplikacije = Stanje::Settings;
  ukljuci(objektiEkranaIzKogJeOtvoren(), false);
  prikaziIkoniceZvuka();
}

void kontrolaSettings::update() {
  if (engine().input().keyUp("back")) {
    // The credits dialog keeps the screen open; it closes itself.
    if (!(Dijalog_Timer && Dijalog_Timer->activeInScene())) Zatvori();
    // Leaves whether or not it closed, so a back key and a tap in one frame are not both acted on.
    return;
  }
  dugmad_.poll(engine());
}

// Any entry other than the device gallery counts as the camera, the same split as in Zatvori().
const std::vector<SceneObject*>& kontrolaSettings::objektiEkranaIzKogJeOtvoren() const {
  return podesavanja(*this).myUlazUSettings == Ulaz::ulazIzGalerijeUredjaja
             ? objekti_koji_treba_da_se_ukljuce_ulaz_iz_galerije_uredjaja
             : objekti_koji_treba_da_se_ukljuce_ulaz_iz_kamere;
}

void kontrolaSettings::ToggleSound() {
  Podesavanja& p = podesavanja(*this);
  p.sound_on = !p.sound_on;
  // Set at the moment of the switch, so the stored choice does not depend on how the screen is
  // closed.
  engine().preferences().setInt("sound_on", p.sound_on ? 1 : 0);
  p.applySoundVolume(engine());
  prikaziIkoniceZvuka();
}

void kontrolaSettings::prikaziIkoniceZvuka() {
  bool on = podesavanja(*this).sound_on;
  for (SceneObject* icon : {icon_sound_on, icon_sound_on_Android}) ukljuci(icon, on);
  for (SceneObject* icon : {icon_sound_off, icon_sound_off_Android}) ukljuci(icon, !on);
}

void kontrolaSettings::Zatvori() {
  Podesavanja& p = podesavanja(*this);
  bool izGalerije = p.myUlazUSettings == Ulaz::ulazIzGalerijeUredjaja;
  p.trenutnoStanjeAplikacije = izGalerije ? Stanje::SlikaIzGalerije : Stanje::Kamera;
  ukljuci(objektiEkranaIzKogJeOtvoren(), true);
  // Either controller gets the same message, PovratakIzGalerije, after its screen's objects are
  // back on.
  callByName(*this, izGalerije ? kontrolerKamereZaSlikuIzGalerije : kontrolerKamere,
             protocol::message::PovratakIzGalerije);
  // Last, as the holder takes this object off with it.
  if (SceneObject* holder = object().parent()) holder->setActive(false);
}

void kontrolaSettings::describe(FieldVisitor& v) const {
  v.field("temp_transform", dugmad_.temp_transform);
  v.field("SettingsiOS", SettingsiOS);
  v.field("SettingsAndroid", SettingsAndroid);
  v.field("Dijalog_Timer", Dijalog_Timer);
  v.field("kontrolerKamere", kontrolerKamere);
  v.field("kontrolerKamereZaSlikuIzGalerije", kontrolerKamereZaSlikuIzGalerije);
  v.field("dugme_calldorado_settings", dugme_calldorado_settings);
}

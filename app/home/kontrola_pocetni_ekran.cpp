/*
 * Takes a tap on the home screen through the permission steps to the camera or the picture picker,
 * and switches the object lists that make up the screens. Each path asks through the Komunikacija
 * hub and goes on when the answer arrives as a message, so one path is spread over several calls.
 * The preferences remember which steps were passed, while Podesavanja holds the state and the
 * transition. Moves between the camera and the picture screens, and back to the crop, first clear
 * the lists through Paljenje_Pocetnog_Ekrana.
 */
#include "app/home/kontrola_pocetni_ekran.h"

#include "app/core/app_context.h"
#include "app/core/first_start_check.h"
#include "app/core/komunikacija.h"
#include "app/core/podesavanja.h"
#include "app/core/zvuci.h"
#include "app/protocol/protocol.h"
#include "engine/devices/input_state.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;
using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;
using Stanje = Podesavanja::StanjeAplikacije;

namespace {

// The picker opens this long after the granted answer, so the permission
// dialog has closed first.
constexpr double kCekanjeGalerije = 0.2;
// Launches are counted from 1: with 2 stored, the next start makes it 3 and may show the dialog,
// while launches 1 and 2 cannot.
constexpr int kUlazakOdKogSeNudiRate = 3;

void ukljuci(const std::vector<SceneObject*>& objekti, bool on) {
  for (SceneObject* o : objekti)
    if (o) o->setActive(on);
}

}  // namespace

void kontrolaPocetniEkran::awake() {
  dugmad_.add(dugme_camera, [this] {
    Zvuci::pusti(*this, 0);
    ProveriPermisijuZaKameru();
  });
  dugmad_.add(dugme_gallery, [this] {
    Zvuci::pusti(*this, 0);
    ProveriPermisijuZaGaleriju();
  });
  dugmad_.add(dugme_more_apps, [this] {
    Zvuci::pusti(*this, 0);
    More_Apps();
  });
}

void kontrolaPocetniEkran::onEnable() {
  ukljucenUFrejmu_ = engine().frameCount();
  dugmad_.temp_transform = nullptr;
  Paljenje_Pocetnog_Ekrana();
  if (SceneObject* naslovi = scene().find(protocol::object::kTitleAnimation))
    naslovi->sendMessage(protocol::message::Zavrsavaj_Animacije, {}, this);
}

// The launch is counted here and not in onEnable, which runs again whenever the home root is
// switched back on.
void kontrolaPocetniEkran::start() { ponudiRateDijalog(); }

void kontrolaPocetniEkran::update() {
  // The screen that switched this one on has already read this frame's input.
  if (engine().frameCount() == ukljucenUFrejmu_) return;
  // Without the frame check above, the release of the back key that closed another screen would
  // also quit the app here.
  if (engine().input().keyUp("back")) {
    engine().log().info("kontrolaPocetniEkran: back on the home screen; the app quits");
    engine().requestQuit();
    return;
  }
  dugmad_.poll(engine());
}

SceneObject* kontrolaPocetniEkran::pocetniEkran() {
  if (!PocetniEkran) PocetniEkran = object().parent();
  return PocetniEkran;
}

// Switches off this object's own parent, and this component with it, so callers make it their last
// step. Switching on goes through PocetniEkran instead; if that field is set by hand it must name
// the same parent, or the two would act on different objects.
void kontrolaPocetniEkran::iskljuciPocetniEkran() {
  if (SceneObject* roditelj = object().parent()) roditelj->setActive(false);
}

// ------------------------------------------------------------ screen switching

void kontrolaPocetniEkran::Paljenje_Pocetnog_Ekrana() {
  // The state is reset too, so a move that goes on to the camera or the picker must set its own
  // state after this call. prozori_preko_ekrana is left alone; Izabrana_Slika closes those.
  if (SceneObject* root = pocetniEkran()) root->setActive(true);
  podesavanja(*this).trenutnoStanjeAplikacije = Stanje::UlazUAplikaciju;
  ukljuci(objekti_koji_se_ukljucuju_za_kameru, false);
  ukljuci(objekti_koji_se_ukljucuju_za_galeriju, false);
  ukljuci(objekti_koji_se_ukljucuju_za_crop, false);
}

// Switches nothing off but the home root, so the gallery and crop lists must be off already;
// IzGalerijeUKameru calls Paljenje_Pocetnog_Ekrana first for that reason.
void kontrolaPocetniEkran::Pokreni_Kameru() {
  podesavanja(*this).trenutnoStanjeAplikacije = Stanje::Kamera;
  ukljuci(objekti_koji_se_ukljucuju_za_kameru, true);
  iskljuciPocetniEkran();
}

// The home root stays on while the picker is open: the screen changes when Izabrana_Slika is
// called, so a pick that brings no picture leaves the user at home.
void kontrolaPocetniEkran::Pokreni_Galeriju() {
  podesavanja(*this).trenutnoStanjeAplikacije = Stanje::SlikaIzGalerije;
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->OdaberiSliku();
}

// Clears every list but the crop's, whatever was showing, because a picture can also arrive from
// outside while another screen is open. The argument is not used, which lets
// Back_Iz_Galerije_Na_Crop pass an empty one.
void kontrolaPocetniEkran::Izabrana_Slika(const std::string&) {
  ukljuci(prozori_preko_ekrana, false);
  ukljuci(objekti_koji_se_ukljucuju_za_kameru, false);
  ukljuci(objekti_koji_se_ukljucuju_za_galeriju, false);
  ukljuci(objekti_koji_se_ukljucuju_za_crop, true);
  iskljuciPocetniEkran();
}

void kontrolaPocetniEkran::CropovanaSlika() {
  ukljuci(objekti_koji_se_ukljucuju_za_galeriju, true);
  iskljuciPocetniEkran();
}

void kontrolaPocetniEkran::Back_Iz_Galerije_Na_Crop() {
  Paljenje_Pocetnog_Ekrana();
  Izabrana_Slika("");
}

void kontrolaPocetniEkran::IzKamereUGaleriju() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->treba_da_bira_sliku = true;
  Paljenje_Pocetnog_Ekrana();
  Pokreni_Galeriju();
}

// Calls Pokreni_Kameru and not UkljuciKameru, so trenutni_prelaz is not overwritten with the
// transition from home.
void kontrolaPocetniEkran::IzGalerijeUKameru() {
  Paljenje_Pocetnog_Ekrana();
  Pokreni_Kameru();
}

void kontrolaPocetniEkran::More_Apps() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->MoreApps();
}

void kontrolaPocetniEkran::UkljuciKameru(const std::string&) {
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_pocetnog_u_kameru;
  Pokreni_Kameru();
}

// Stopping the named routine first restarts the wait and keeps it to one picker: with calls at 0 s
// and 0.1 s it opens once, at about 0.3 s.
void kontrolaPocetniEkran::UkljuciGaleriju(const std::string&) {
  stopRoutine("Galerija");
  startRoutine(Galerija(), "Galerija");
}

Routine kontrolaPocetniEkran::Galerija() {
  co_await WaitSeconds{kCekanjeGalerije};
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_pocetnog_u_intent;
  Pokreni_Galeriju();
}

// ------------------------------------------------------------ permission steps

void kontrolaPocetniEkran::ProveriPermisijuZaKameru() {
  Preferences& prefs = engine().preferences();
  // Either flag skips the preliminary step. On a first tap both are 0 and the hub is asked; its
  // answer comes back as ProsoPredPermisijuZaKameru, which later taps call directly.
  if (prefs.getInt("predpermisija_za_kameru", 0) == 1 || prefs.getInt("permisija_za_kameru_", 0) == 1)
    ProsoPredPermisijuZaKameru("");
  else if (Komunikacija* hub = Komunikacija::Sistem(*this))
    hub->TraziPredpermisijuZaKameru();
}

void kontrolaPocetniEkran::ProsoPredPermisijuZaKameru(const std::string&) {
  engine().preferences().setInt("predpermisija_za_kameru", 1);
  TraziPermisijuZaKameru();
}

// Asked every time, also when granted before: the camera opens only on the
// granted answer.
void kontrolaPocetniEkran::TraziPermisijuZaKameru() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->TraziPermisijuZaKameru();
}

// The stored 1 only spares the user the preliminary step next time; it does not open the camera by
// itself, since TraziPermisijuZaKameru still asks.
void kontrolaPocetniEkran::DobioPermisijuZaKameru(const std::string&) {
  engine().preferences().setInt("permisija_za_kameru_", 1);
  UkljuciKameru("");
}

void kontrolaPocetniEkran::ProveriPermisijuZaGaleriju() {
  Preferences& prefs = engine().preferences();
  if (prefs.getInt("predpermisija_za_galeriju", 0) == 1 || prefs.getInt("permisija_za_galeriju_", 0) == 1)
    ProsoPredPermisijuZaGaleriju("");
  else if (Komunikacija* hub = Komunikacija::Sistem(*this))
    hub->TraziPredpermisijuZaGaleriju();
}

void kontrolaPocetniEkran::ProsoPredPermisijuZaGaleriju(const std::string&) {
  engine().preferences().setInt("predpermisija_za_galeriju", 1);
  TraziPermisijuZaGaleriju();
}

void kontrolaPocetniEkran::TraziPermisijuZaGaleriju() {
  if (Komunikacija* hub = Komunikacija::Sistem(*this)) hub->TraziPermisijuZaGaleriju();
}

// One picker per tap: only the delayed request, which also pushes the rate
// trigger back only once.
void kontrolaPocetniEkran::DobioPermisijuZaGaleriju(const std::string&) {
  engine().preferences().setInt("permisija_za_galeriju_", 1);
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_pocetnog_u_intent;
  UkljuciGaleriju("");
}

// ------------------------------------------------------------------ rate offer

void kontrolaPocetniEkran::ponudiRateDijalog() {
  Preferences& prefs = engine().preferences();
  int broj = prefs.getInt("broj_ulaza_u_app", 0) + 1;
  prefs.setInt("broj_ulaza_u_app", broj);
  if (broj < kUlazakOdKogSeNudiRate || prefs.has("Rateovao") || !CheckTimeAfterFirstStart()) return;
  // Written when the dialog is offered, not when the user rates, so the offer is made once. The
  // test above looks only for the key, not its value.
  prefs.setInt("Rateovao", 1);
  if (RateDijalog_1) RateDijalog_1->setActive(true);
}

bool kontrolaPocetniEkran::CheckTimeAfterFirstStart() const {
  Engine& e = engine();
  // The leading :: picks the free function; without it the name would find this member, which
  // takes no arguments, and the call would not compile.
  return ::CheckTimeAfterFirstStart(e.preferences(), e.clock(), e.log());
}

// ------------------------------------------------------------ reach and dump

const MessageTable* kontrolaPocetniEkran::messages() const {
  using K = kontrolaPocetniEkran;
  using namespace protocol;
  // Built on the first call and shared by all instances after that. The two NijeDobio entries lead
  // to handlers left empty in the header, so a refused permission changes nothing here.
  static const MessageTable table = MessageTable::of<K>()
                                        .on(message::Paljenje_Pocetnog_Ekrana, &K::Paljenje_Pocetnog_Ekrana)
                                        .on(message::Pokreni_Kameru, &K::Pokreni_Kameru)
                                        .on(message::Izabrana_Slika, &K::Izabrana_Slika)
                                        .on(message::CropovanaSlika, &K::CropovanaSlika)
                                        .on(message::Back_Iz_Galerije_Na_Crop, &K::Back_Iz_Galerije_Na_Crop)
                                        .on(message::IzKamereUGaleriju, &K::IzKamereUGaleriju)
                                        .on(message::IzGalerijeUKameru, &K::IzGalerijeUKameru)
                                        .on(message::UkljuciKameru, &K::UkljuciKameru)
                                        .on(message::UkljuciGaleriju, &K::UkljuciGaleriju)
                                        .on(callback::ProsoPredPermisijuZaKameru, &K::ProsoPredPermisijuZaKameru)
                                        .on(callback::ProsoPredPermisijuZaGaleriju, &K::ProsoPredPermisijuZaGaleriju)
                                        .on(message::DobioPermisijuZaKameru, &K::DobioPermisijuZaKameru)
                                        .on(message::NijeDobioPermisijuZaKameru, &K::NijeDobioPermisijuZaKameru)
                                        .on(message::DobioPermisijuZaGaleriju, &K::DobioPermisijuZaGaleriju)
                                        .on(message::NijeDobioPermisijuZaGaleriju, &K::NijeDobioPermisijuZaGaleriju)
                                        .build();
  return &table;
}

void kontrolaPocetniEkran::describe(FieldVisitor& v) const {
  v.field("dugme_camera", dugme_camera);
  v.field("dugme_gallery", dugme_gallery);
  v.field("dugme_more_apps", dugme_more_apps);
  v.field("temp_transform", dugmad_.temp_transform);
  v.field("RateDijalog_1", RateDijalog_1);
  v.field("PocetniEkran", PocetniEkran);
}

#include "app/core/komunikacija.h"

#include "app/core/call_by_name.h"
#include "app/core/first_start_check.h"
#include "app/core/instalirane_aplikacije.h"
#include "app/core/native_call.h"
#include "app/core/podesavanja.h"
#include "app/core/tick_stamp.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

Komunikacija* Komunikacija::Sistem = nullptr;
int Komunikacija::broj_rate_a = 0;

namespace {

using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

constexpr double kCekanjeProvereBackA = 0.3;  // a picked picture arrives within this after the return
constexpr double kCekanjeLoadera = 0.5;
constexpr double kCekanjeLoadera2 = 0.1;
constexpr int kBrojPovratakaZaRate = 2;
constexpr const char* kObjekatNotifikacija = "Notifikacije";

// A picture path from outside must be a full path; anything else would be
// read relative to wherever the program happens to run.
bool isFullPath(const std::string& path) {
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

}  // namespace

void Komunikacija::resetDefaults() { broj_rate_a = 0; }

// ---------------------------------------------------------------- call shapes

void Komunikacija::Android_Simple_Funkcija(const std::string& funkcija) {
  callNative(engine().native(), funkcija, NoNativeArgs{});
}

void Komunikacija::Android_Funkcija_String(const std::string& ime_funkcije, const std::string& parametar) {
  callNative(engine().native(), ime_funkcije, parametar);
}

void Komunikacija::Android_Funkcija_Int(const std::string& ime_funkcije, int parametar) {
  callNative(engine().native(), ime_funkcije, parametar);
}

void Komunikacija::Android_Funkcija_Dva_String_Parametra(const std::string& ime_funkcije,
                                                         const std::string& prvi_parametar,
                                                         const std::string& drugi_parametar) {
  callNative(engine().native(), ime_funkcije, TwoStrings{prvi_parametar, drugi_parametar});
}

// ------------------------------------------------------------------ lifecycle

void Komunikacija::awake() {
  if (Sistem && Sistem != this) {
    engine().log().info("Komunikacija: a hub already runs; the second one removes its object " + object().path());
    scene().destroy(object());
    return;
  }
  Sistem = this;
  const std::string& podaci = engine().dataDirectory();
  if (podaci.empty()) {
    // Without a data folder the photo folder would land at the file system's root.
    engine().log().warning("Komunikacija: no data folder; the photo folder is not created");
    return;
  }
  std::string folder = podaci + Podesavanja::ime_foldera;
  if (!engine().files().isDirectory(folder)) engine().files().createDirectories(folder);
}

void Komunikacija::onEnable() {
  if (!isSistem()) return;
  Preferences& prefs = engine().preferences();
  if (!prefs.has(kFirstTimeEnterInApp)) prefs.setString(kFirstTimeEnterInApp, firstStartText(engine().clock().localNow()));
}

void Komunikacija::onPause(bool paused) {
  if (!isSistem()) return;
  if (paused)
    otisaoUPozadinu();
  else
    vratioSeIzPozadine();
}

void Komunikacija::onDestroy() {
  if (!isSistem()) return;
  // Still the hub while the reminders are scheduled, and no longer after,
  // even when scheduling fails.
  struct ZaboraviSistem {
    ~ZaboraviSistem() { Sistem = nullptr; }
  } zaboravi;
  // The app is closing: the reminders must outlive it.
  zakaziNotifikacije();
}

void Komunikacija::otisaoUPozadinu() {
  Preferences& prefs = engine().preferences();
  prefs.setString("StaroVremeIzlaz", std::to_string(localTimeTickStamp(engine().clock())));
  prefs.save();
  zakaziNotifikacije();
}

void Komunikacija::vratioSeIzPozadine() {
  stopRoutine("ProveraBackA");
  startRoutine(ProveraBackA(), "ProveraBackA");
  pokreniRateDijalogAkoTreba();
  Android_Simple_Funkcija("Otkazi_sve_notifikacije");
}

void Komunikacija::pokreniRateDijalogAkoTreba() {
  ++broj_rate_a;
  // Only the second return looks at the clock, so a broken first-start text
  // is reported once, not at every return.
  if (broj_rate_a != kBrojPovratakaZaRate || !CheckTimeAfterFirstStart()) return;
  Preferences& prefs = engine().preferences();
  if (prefs.has("Rateovao")) return;
  prefs.setInt("Rateovao", 1);
  if (RateDijalog_1) RateDijalog_1->setActive(true);
}

void Komunikacija::zakaziNotifikacije() { callByName(scene().find(kObjekatNotifikacija), "Zakazi_notifikacije"); }

Routine Komunikacija::ProveraBackA() {
  co_await WaitSeconds{kCekanjeProvereBackA};
  bool otkazanIzbor = treba_da_bira_sliku && !izabrana_slika;
  // Cleared first, so that a failing step below still ends this pick.
  treba_da_bira_sliku = false;
  izabrana_slika = false;
  if (!otkazanIzbor) co_return;
  if (Podesavanja::iz_kamere_u_galeriju_novo && HolderKamera && HolderKamera->activeInScene())
    callByName(HolderKamera, "PokreniKameruPonovo", std::string("Komunikacija"));
  else
    prikaziPocetniEkran();
}

void Komunikacija::prikaziPocetniEkran() {
  Podesavanja::trenutni_prelaz = Prelaz::iz_intenta_u_pocetni;
  if (PocetniEkran) PocetniEkran->setActive(true);
}

// ------------------------------------------------------------------ callbacks

void Komunikacija::ZapamtiPutanju(const std::string& putanja) {
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.ZapamtiPutanju: \"" + putanja + "\" is no full path; the pick is ignored");
    return;
  }
  izabrana_slika = true;
  Podesavanja::trenutni_prelaz = Prelaz::iz_intenta_u_crop;
  engine().preferences().setString("putanja_do_slike_iz_galerije_uredjaja", putanja);
  callByName(kontrolaPocetniEkran, "Izabrana_Slika", std::string());
  engine().releaseUnreferencedAssets();
}

void Komunikacija::IzIntentaNekeDrugeAplikacije(const std::string& putanja) {
  // Checked before the gallery closes, so a bad path leaves the screen as it was.
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.IzIntentaNekeDrugeAplikacije: \"" + putanja +
                           "\" is no full path; the picture is ignored");
    return;
  }
  callByName(kontrola_share_menija, "IdiNaHomeEkran");
  ZapamtiPutanju(putanja);
}

void Komunikacija::PutanjaZadnjeSlike(const std::string& putanja) {
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.PutanjaZadnjeSlike: \"" + putanja + "\" is no full path; not stored");
    return;
  }
  engine().preferences().setString("putanja_do_zadnje_slike", putanja);
}

void Komunikacija::UkljuciNoviPrelaz(const std::string& ima) { Podesavanja::iz_kamere_u_galeriju_novo = ima == "ima"; }

void Komunikacija::NoviRate(const std::string&) { Podesavanja::novi_rate = true; }

void Komunikacija::StariRate(const std::string&) { Podesavanja::novi_rate = false; }

void Komunikacija::ProsoPredPermisijuZaKameru(const std::string&) {
  callByName(kontrolaPocetniEkran, "ProsoPredPermisijuZaKameru", std::string());
}

void Komunikacija::ProsoPredPermisijuZaGaleriju(const std::string&) {
  callByName(kontrolaPocetniEkran, "ProsoPredPermisijuZaGaleriju", std::string());
}

void Komunikacija::ProsoPermisijuZaKameru(const std::string&) {
  engine().preferences().setInt("permisija_za_kameru_", 1);
  ukljuciPocetniEkranAkoNijeAktivan();
  callByName(kontrolaPocetniEkran, "DobioPermisijuZaKameru", std::string());
}

void Komunikacija::ProsoPermisijuZaGaleriju(const std::string&) {
  engine().preferences().setInt("permisija_za_galeriju_", 1);
  if (Podesavanja::iz_kamere_u_galeriju_novo && HolderKamera && HolderKamera->activeInScene()) {
    callByName(HolderKamera, "DobioPermisijuZaGaleriju", std::string("komunikacija"));
    return;
  }
  ukljuciPocetniEkranAkoNijeAktivan();
  callByName(kontrolaPocetniEkran, "DobioPermisijuZaGaleriju", std::string());
}

void Komunikacija::ukljuciPocetniEkranAkoNijeAktivan() {
  if (kontrolaPocetniEkran && !kontrolaPocetniEkran->activeInScene())
    callByName(kontrolaPocetniEkran, "Paljenje_Pocetnog_Ekrana");
}

void Komunikacija::PrikaziPrviDijalog(const std::string& permisija) {
  if (permisija == "camera")
    TraziPermisijuZaKameru();
  else if (permisija == "writeExternal")
    TraziPermisijuZaGaleriju();
}

void Komunikacija::PrikaziDrugiDijalog(const std::string& permisija) {
  if (permisija == "camera")
    Android_Simple_Funkcija("GoToSettingsKamera");
  else if (permisija == "writeExternal")
    Android_Simple_Funkcija("GoToSettingsExternal");
}

void Komunikacija::Instalirane_Aplikacije_Za_Prvi_Red(const std::string& lista) {
  if (!readFirstShareRow(lista))
    engine().log().warning("Komunikacija.Instalirane_Aplikacije_Za_Prvi_Red: \"" + lista +
                           "\" has no count in front; ignored");
}

void Komunikacija::Instalirane_Aplikacije_Za_Drugi_Red(const std::string& lista) {
  if (!readSecondShareRow(lista))
    engine().log().warning("Komunikacija.Instalirane_Aplikacije_Za_Drugi_Red: \"" + lista +
                           "\" has no count in front; ignored");
}

// ----------------------------------------------------------------- operations

// There is no pre-permission dialog: the step passes at once.
void Komunikacija::TraziPredpermisijuZaKameru() { ProsoPredPermisijuZaKameru(""); }

void Komunikacija::TraziPredpermisijuZaGaleriju() { ProsoPredPermisijuZaGaleriju(""); }

void Komunikacija::TraziPermisijuZaKameru() { Android_Simple_Funkcija("TraziPermisijuZaKameru"); }

void Komunikacija::TraziPermisijuZaGaleriju() { Android_Simple_Funkcija("TraziPermisijuZaGaleriju"); }

void Komunikacija::OdaberiSliku() {
  engine().releaseUnreferencedAssets();
  // The picker's return to the foreground adds it back: the pick is no visit.
  --broj_rate_a;
  Android_Simple_Funkcija("OdaberiSliku");
}

void Komunikacija::ProveriZadnjuSliku() { Android_Simple_Funkcija("GetZadnjiFajlSrediIPosaljiPoruku"); }

void Komunikacija::UpaliLoader() {
  stopRoutine("Loader2");
  stopRoutine("Loader");
  startRoutine(Loader(), "Loader");
}

void Komunikacija::UpaliLoader2() {
  stopRoutine("Loader");
  stopRoutine("Loader2");
  startRoutine(Loader2(), "Loader2");
}

void Komunikacija::UgasiLoader() {
  stopRoutine("Loader2");
  stopRoutine("Loader");
  Android_Simple_Funkcija("UgasiLoader");
}

Routine Komunikacija::Loader() {
  co_await WaitSeconds{kCekanjeLoadera};
  Android_Simple_Funkcija("UpaliLoader");
}

Routine Komunikacija::Loader2() {
  co_await WaitSeconds{kCekanjeLoadera2};
  Android_Simple_Funkcija("UpaliLoader");
}

void Komunikacija::MoreApps() { Android_Simple_Funkcija("MoreApps"); }

void Komunikacija::Rate() { Android_Simple_Funkcija("Rate"); }

void Komunikacija::MailTo() { Android_Simple_Funkcija("MailTo"); }

void Komunikacija::LikeUsOnFacebook() { Android_Simple_Funkcija("LikeUsOnFacebook"); }

void Komunikacija::CalldoradoSettings() { Android_Simple_Funkcija("CalldoradoSettings"); }

void Komunikacija::Flurry_Event(const std::string& ime_eventa) { Android_Funkcija_String("Flurry_Event", ime_eventa); }

bool Komunikacija::CheckTimeAfterFirstStart() const {
  Engine& e = engine();
  return ::CheckTimeAfterFirstStart(e.preferences(), e.clock(), e.log());
}

void Komunikacija::Postavi_treba_da_bira_sliku(int treba) { treba_da_bira_sliku = treba != 0; }

// ------------------------------------------------------------ reach and dump

const MessageTable* Komunikacija::messages() const {
  using K = Komunikacija;
  static const MessageTable table = MessageTable::of<K>()
                                        .on("ZapamtiPutanju", &K::ZapamtiPutanju)
                                        .on("IzIntentaNekeDrugeAplikacije", &K::IzIntentaNekeDrugeAplikacije)
                                        .on("PutanjaZadnjeSlike", &K::PutanjaZadnjeSlike)
                                        .on("UkljuciNoviPrelaz", &K::UkljuciNoviPrelaz)
                                        .on("NoviRate", &K::NoviRate)
                                        .on("StariRate", &K::StariRate)
                                        .on("ProsoPredPermisijuZaKameru", &K::ProsoPredPermisijuZaKameru)
                                        .on("ProsoPredPermisijuZaGaleriju", &K::ProsoPredPermisijuZaGaleriju)
                                        .on("ProsoPermisijuZaKameru", &K::ProsoPermisijuZaKameru)
                                        .on("ProsoPermisijuZaGaleriju", &K::ProsoPermisijuZaGaleriju)
                                        .on("PrikaziPrviDijalog", &K::PrikaziPrviDijalog)
                                        .on("PrikaziDrugiDijalog", &K::PrikaziDrugiDijalog)
                                        .on("Instalirane_Aplikacije_Za_Prvi_Red", &K::Instalirane_Aplikacije_Za_Prvi_Red)
                                        .on("Instalirane_Aplikacije_Za_Drugi_Red", &K::Instalirane_Aplikacije_Za_Drugi_Red)
                                        .on("TraziPredpermisijuZaKameru", &K::TraziPredpermisijuZaKameru)
                                        .on("TraziPredpermisijuZaGaleriju", &K::TraziPredpermisijuZaGaleriju)
                                        .on("TraziPermisijuZaKameru", &K::TraziPermisijuZaKameru)
                                        .on("TraziPermisijuZaGaleriju", &K::TraziPermisijuZaGaleriju)
                                        .on("OdaberiSliku", &K::OdaberiSliku)
                                        .on("ProveriZadnjuSliku", &K::ProveriZadnjuSliku)
                                        .on("UpaliLoader", &K::UpaliLoader)
                                        .on("UpaliLoader2", &K::UpaliLoader2)
                                        .on("UgasiLoader", &K::UgasiLoader)
                                        .on("MoreApps", &K::MoreApps)
                                        .on("Rate", &K::Rate)
                                        .on("MailTo", &K::MailTo)
                                        .on("LikeUsOnFacebook", &K::LikeUsOnFacebook)
                                        .on("CalldoradoSettings", &K::CalldoradoSettings)
                                        .on("Flurry_Event", &K::Flurry_Event)
                                        .on("Postavi_treba_da_bira_sliku", &K::Postavi_treba_da_bira_sliku)
                                        .build();
  return &table;
}

void Komunikacija::describe(FieldVisitor& v) const {
  v.field("Sistem", Sistem ? &Sistem->object() : nullptr);
  v.field("broj_rate_a", broj_rate_a);
  v.field("treba_da_bira_sliku", treba_da_bira_sliku);
  v.field("izabrana_slika", izabrana_slika);
  v.field("kontrola_share_menija", kontrola_share_menija);
  v.field("RateDijalog_1", RateDijalog_1);
  v.field("PocetniEkran", PocetniEkran);
  v.field("HolderKamera", HolderKamera);
  v.field("kontrolaPocetniEkran", kontrolaPocetniEkran);
}

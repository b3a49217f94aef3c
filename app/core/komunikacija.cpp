/*
 * Links the native side with the screens. Native callbacks arrive through the message table,
 * update the preferences and the shared Podesavanja, and go on by name to the home screen, the
 * camera or the share menu; requests from the screens leave as native calls. The object claims
 * Sistem in awake, and its later lifecycle steps work only while it holds that claim. A gallery
 * pick spans several entry points: one flag marks it as pending, the path callback marks it as
 * done, and a routine started on return to the foreground handles a cancelled pick.
 */
#include "app/core/komunikacija.h"

#include "app/core/app_context.h"
#include "app/core/call_by_name.h"
#include "app/core/first_start_check.h"
#include "app/core/instalirane_aplikacije.h"
#include "app/core/native_call.h"
#include "app/core/podesavanja.h"
#include "app/core/tick_stamp.h"
#include "app/protocol/protocol.h"
#include "engine/platform/file_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

using Prelaz = Podesavanja::Prelazi_Iz_Ekrana_U_Ekran;

constexpr double kCekanjeProvereBackA = 0.3;  // a picked picture arrives within this after the return
constexpr double kCekanjeLoadera = 0.5;
constexpr double kCekanjeLoadera2 = 0.1;
constexpr int kBrojPovratakaZaRate = 2;

// A picture path from outside must be a full path; anything else would be
// read relative to wherever the program happens to run.
bool isFullPath(const std::string& path) {
  // An embedded zero byte is refused because C path functions stop at the first one and would open
  // a different, shorter path.
  return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

}  // namespace

// Gives null until a hub has run awake and again after that hub's onDestroy, so callers have to
// test the result.
Komunikacija* Komunikacija::Sistem(const Component& from) { return appContext(from).Sistem; }

// False for a second hub, whose onEnable, onPause and onDestroy then do nothing. Without this
// test, removing the duplicate would clear the first hub's registration.
bool Komunikacija::isSistem() const { return appContext(*this).Sistem == this; }

// ---------------------------------------------------------------- call shapes

void Komunikacija::Android_Simple_Funkcija(std::string_view funkcija) {
  callNative(engine().native(), funkcija, NoNativeArgs{});
}

void Komunikacija::Android_Funkcija_String(std::string_view ime_funkcije, const std::string& parametar) {
  callNative(engine().native(), ime_funkcije, parametar);
}

void Komunikacija::Android_Funkcija_Int(std::string_view ime_funkcije, int parametar) {
  callNative(engine().native(), ime_funkcije, parametar);
}

void Komunikacija::Android_Funkcija_Dva_String_Parametra(std::string_view ime_funkcije,
                                                         const std::string& prvi_parametar,
                                                         const std::string& drugi_parametar) {
  callNative(engine().native(), ime_funkcije, TwoStrings{prvi_parametar, drugi_parametar});
}

// ------------------------------------------------------------------ lifecycle

void Komunikacija::awake() {
  // A reference to the context's own pointer, so the assignment below registers this hub for the
  // whole scene.
  Komunikacija*& Sistem = appContext(*this).Sistem;
  if (Sistem && Sistem != this) {
    engine().log().info("Komunikacija: a hub already runs; the second one removes its object " + object().path());
    scene().destroy(object());
    return;
  }
  // Registered before the folder work, so the early return without a data folder still leaves a
  // registered hub.
  Sistem = this;
  const std::string& podaci = engine().dataDirectory();
  if (podaci.empty()) {
    // Without a data folder the photo folder would land at the file system's root.
    engine().log().warning("Komunikacija: no data folder; the photo folder is not created");
    return;
  }
  // The two parts are joined as they are, so the separating slash has to come from one of them.
  std::string folder = podaci + podesavanja(*this).ime_foldera;
  if (!engine().files().isDirectory(folder)) engine().files().createDirectories(folder);
}

void Komunikacija::onEnable() {
  if (!isSistem()) return;
  Preferences& prefs = engine().preferences();
  // Written only when the key is missing. The object can be enabled many times, and a new text
  // would restart the time that CheckTimeAfterFirstStart measures.
  if (!prefs.has(kFirstTimeEnterInApp))
    prefs.setString(kFirstTimeEnterInApp, firstStartText(engine().clock().localNow()));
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
    // Holds the context's field by reference, so the destructor clears the shared pointer itself
    // and not a copy.
    Komunikacija*& Sistem;
    ~ZaboraviSistem() { Sistem = nullptr; }
  } zaboravi{appContext(*this).Sistem};
  // The app is closing: the reminders must outlive it.
  zakaziNotifikacije();
}

void Komunikacija::otisaoUPozadinu() {
  Preferences& prefs = engine().preferences();
  prefs.setString("StaroVremeIzlaz", std::to_string(localTimeTickStamp(engine().clock())));
  // Comes after the time stamp so that the save includes it, and without delay because the
  // platform may end an app in the background without further notice.
  sacuvajPreferences(*this);
  zakaziNotifikacije();
}

void Komunikacija::vratioSeIzPozadine() {
  // A check left from an earlier return is stopped first, so two quick returns run one check,
  // timed from the later one.
  stopRoutine("ProveraBackA");
  startRoutine(ProveraBackA(), "ProveraBackA");
  pokreniRateDijalogAkoTreba();
  Android_Simple_Funkcija(protocol::native::Otkazi_sve_notifikacije);
}

void Komunikacija::pokreniRateDijalogAkoTreba() {
  // A reference, so the count is kept in AppContext between returns. OdaberiSliku takes one off
  // before it opens the picker, so a pick leaves the total as it was: after one real return, a
  // pick takes the count from 1 to 0 and back to 1, and the next real return makes it 2.
  int& broj_rate_a = appContext(*this).broj_rate_a;
  ++broj_rate_a;
  // Only the second return looks at the clock, so a broken first-start text
  // is reported once, not at every return.
  if (broj_rate_a != kBrojPovratakaZaRate || !CheckTimeAfterFirstStart()) return;
  Preferences& prefs = engine().preferences();
  // A pick after the second return takes the count from 2 to 1 and back to 2 and can lead here
  // again; the stored key then keeps the dialog from showing twice.
  if (prefs.has("Rateovao")) return;
  prefs.setInt("Rateovao", 1);
  if (RateDijalog_1) RateDijalog_1->setActive(true);
}

// The reminder object is looked up at each call; when the scene has none, callByName returns
// without doing anything.
void Komunikacija::zakaziNotifikacije() {
  callByName(*this, scene().find(protocol::object::kReminders), protocol::message::Zakazi_notifikacije);
}

// Tells a cancelled pick from a finished one after a return to the foreground. The wait leaves
// ZapamtiPutanju time to set izabrana_slika. If a pick was pending and no picture came, the user
// goes back to the camera when it is active and iz_kamere_u_galeriju_novo is set, otherwise to the
// home screen.
Routine Komunikacija::ProveraBackA() {
  co_await WaitSeconds{kCekanjeProvereBackA};
  // An ordinary return has treba_da_bira_sliku false and a finished pick has both flags true; only
  // a pending pick without a picture counts as cancelled. The result is kept in a local because
  // the flags are reset before it is used.
  bool otkazanIzbor = treba_da_bira_sliku && !izabrana_slika;
  // Cleared first, so that a failing step below still ends this pick.
  treba_da_bira_sliku = false;
  // Cleared even when no pick was pending: a picture sent by another app sets it too and would
  // otherwise make the next cancelled pick look finished.
  izabrana_slika = false;
  if (!otkazanIzbor) co_return;
  if (podesavanja(*this).iz_kamere_u_galeriju_novo && HolderKamera && HolderKamera->activeInScene())
    callByName(*this, HolderKamera, protocol::message::PokreniKameruPonovo, std::string(protocol::object::kHub));
  else
    prikaziPocetniEkran();
}

void Komunikacija::prikaziPocetniEkran() {
  // Set before the screen is switched on, so code that runs on its activation can already read
  // this transition.
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_intenta_u_pocetni;
  if (PocetniEkran) PocetniEkran->setActive(true);
}

// ------------------------------------------------------------------ callbacks

void Komunikacija::ZapamtiPutanju(const std::string& putanja) {
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.ZapamtiPutanju: \"" + putanja + "\" is no full path; the pick is ignored");
    return;
  }
  // Set as soon as the path is accepted, so a ProveraBackA still in its wait sees the pick as done
  // even if a later step here throws.
  izabrana_slika = true;
  podesavanja(*this).trenutni_prelaz = Prelaz::iz_intenta_u_crop;
  engine().preferences().setString("putanja_do_slike_iz_galerije_uredjaja", putanja);
  // The message carries an empty string and not the path. The preference is written first, so the
  // path is already stored when the handler runs.
  callByName(*this, kontrolaPocetniEkran, protocol::message::Izabrana_Slika, std::string());
  engine().releaseUnreferencedAssets();
}

void Komunikacija::IzIntentaNekeDrugeAplikacije(const std::string& putanja) {
  // Checked before the gallery closes, so a bad path leaves the screen as it was.
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.IzIntentaNekeDrugeAplikacije: \"" + putanja +
                           "\" is no full path; the picture is ignored");
    return;
  }
  // The share menu is sent home first, so if that changes the current transition, the one to the
  // crop screen set by ZapamtiPutanju still comes last.
  callByName(*this, kontrola_share_menija, protocol::message::IdiNaHomeEkran);
  ZapamtiPutanju(putanja);
}

void Komunikacija::PutanjaZadnjeSlike(const std::string& putanja) {
  if (!isFullPath(putanja)) {
    engine().log().warning("Komunikacija.PutanjaZadnjeSlike: \"" + putanja + "\" is no full path; not stored");
    return;
  }
  engine().preferences().setString("putanja_do_zadnje_slike", putanja);
}

void Komunikacija::UkljuciNoviPrelaz(const std::string& ima) {
  // Only the exact text "ima" switches the flag on; any other text, an empty one included,
  // switches it off.
  podesavanja(*this).iz_kamere_u_galeriju_novo = ima == "ima";
}

void Komunikacija::NoviRate(const std::string&) { podesavanja(*this).novi_rate = true; }

void Komunikacija::StariRate(const std::string&) { podesavanja(*this).novi_rate = false; }

void Komunikacija::ProsoPredPermisijuZaKameru(const std::string&) {
  callByName(*this, kontrolaPocetniEkran, protocol::callback::ProsoPredPermisijuZaKameru, std::string());
}

void Komunikacija::ProsoPredPermisijuZaGaleriju(const std::string&) {
  callByName(*this, kontrolaPocetniEkran, protocol::callback::ProsoPredPermisijuZaGaleriju, std::string());
}

void Komunikacija::ProsoPermisijuZaKameru(const std::string&) {
  // Stored before the home screen hears of it, so its handler already finds the permission
  // recorded.
  engine().preferences().setInt("permisija_za_kameru_", 1);
  ukljuciPocetniEkranAkoNijeAktivan();
  callByName(*this, kontrolaPocetniEkran, protocol::message::DobioPermisijuZaKameru, std::string());
}

void Komunikacija::ProsoPermisijuZaGaleriju(const std::string&) {
  engine().preferences().setInt("permisija_za_galeriju_", 1);
  // The same condition as in ProveraBackA: when the gallery is being entered from an active
  // camera, the camera gets the answer and the home screen is not woken. The argument differs too,
  // "komunikacija" for the camera and an empty string for the home screen.
  if (podesavanja(*this).iz_kamere_u_galeriju_novo && HolderKamera && HolderKamera->activeInScene()) {
    callByName(*this, HolderKamera, protocol::message::DobioPermisijuZaGaleriju, std::string("komunikacija"));
    return;
  }
  ukljuciPocetniEkranAkoNijeAktivan();
  callByName(*this, kontrolaPocetniEkran, protocol::message::DobioPermisijuZaGaleriju, std::string());
}

void Komunikacija::ukljuciPocetniEkranAkoNijeAktivan() {
  // The message gets through although the controller is switched off, because callByName also
  // reaches inactive objects. Both permission callbacks do this before they report the permission,
  // so the home screen has been asked to come on by then.
  if (kontrolaPocetniEkran && !kontrolaPocetniEkran->activeInScene())
    callByName(*this, kontrolaPocetniEkran, protocol::message::Paljenje_Pocetnog_Ekrana);
}

// The two texts are matched exactly, here and in PrikaziDrugiDijalog. This step makes the
// permission request, while the second one leads to the settings instead. Any other text is
// dropped without a log line.
void Komunikacija::PrikaziPrviDijalog(const std::string& permisija) {
  if (permisija == "camera")
    TraziPermisijuZaKameru();
  else if (permisija == "writeExternal")
    TraziPermisijuZaGaleriju();
}

void Komunikacija::PrikaziDrugiDijalog(const std::string& permisija) {
  if (permisija == "camera")
    Android_Simple_Funkcija(protocol::native::GoToSettingsKamera);
  else if (permisija == "writeExternal")
    Android_Simple_Funkcija(protocol::native::GoToSettingsExternal);
}

void Komunikacija::Instalirane_Aplikacije_Za_Prvi_Red(const std::string& lista) {
  // After a refused list the row keeps its earlier kinds and count, so the menu goes on with the
  // last good list or the defaults.
  if (!readFirstShareRow(lista, podesavanja(*this)))
    engine().log().warning("Komunikacija.Instalirane_Aplikacije_Za_Prvi_Red: \"" + lista +
                           "\" has no count in front; ignored");
}

void Komunikacija::Instalirane_Aplikacije_Za_Drugi_Red(const std::string& lista) {
  if (!readSecondShareRow(lista, podesavanja(*this)))
    engine().log().warning("Komunikacija.Instalirane_Aplikacije_Za_Drugi_Red: \"" + lista +
                           "\" has no count in front; ignored");
}

// ----------------------------------------------------------------- operations

// There is no pre-permission dialog: the step passes at once.
void Komunikacija::TraziPredpermisijuZaKameru() { ProsoPredPermisijuZaKameru(""); }

void Komunikacija::TraziPredpermisijuZaGaleriju() { ProsoPredPermisijuZaGaleriju(""); }

void Komunikacija::TraziPermisijuZaKameru() { Android_Simple_Funkcija(protocol::native::TraziPermisijuZaKameru); }

void Komunikacija::TraziPermisijuZaGaleriju() { Android_Simple_Funkcija(protocol::native::TraziPermisijuZaGaleriju); }

// Does not mark the pick as pending. That is done separately through Postavi_treba_da_bira_sliku;
// without it ProveraBackA takes a cancelled pick for an ordinary return.
void Komunikacija::OdaberiSliku() {
  engine().releaseUnreferencedAssets();
  // The picker's return to the foreground adds it back: the pick is no visit.
  --appContext(*this).broj_rate_a;
  Android_Simple_Funkcija(protocol::native::OdaberiSliku);
}

void Komunikacija::ProveriZadnjuSliku() { Android_Simple_Funkcija(protocol::native::GetZadnjiFajlSrediIPosaljiPoruku); }

// Both waits are stopped before one starts, here and in UpaliLoader2, so at most one is pending
// and the latest request sets the delay. A repeated call within the half second starts the wait
// over.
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

// The waits are stopped first, or a pending one would show the loader after this call had hidden
// it. Work that ends within the wait therefore shows no loader at all. The native call goes out in
// either case, since the hub does not record whether the loader is up.
void Komunikacija::UgasiLoader() {
  stopRoutine("Loader2");
  stopRoutine("Loader");
  Android_Simple_Funkcija(protocol::native::UgasiLoader);
}

Routine Komunikacija::Loader() {
  co_await WaitSeconds{kCekanjeLoadera};
  Android_Simple_Funkcija(protocol::native::UpaliLoader);
}

Routine Komunikacija::Loader2() {
  co_await WaitSeconds{kCekanjeLoadera2};
  Android_Simple_Funkcija(protocol::native::UpaliLoader);
}

void Komunikacija::MoreApps() { Android_Simple_Funkcija(protocol::native::MoreApps); }

void Komunikacija::Rate() { Android_Simple_Funkcija(protocol::native::Rate); }

void Komunikacija::MailTo() { Android_Simple_Funkcija(protocol::native::MailTo); }

void Komunikacija::LikeUsOnFacebook() { Android_Simple_Funkcija(protocol::native::LikeUsOnFacebook); }

void Komunikacija::CalldoradoSettings() { Android_Simple_Funkcija(protocol::native::CalldoradoSettings); }

void Komunikacija::Flurry_Event(const std::string& ime_eventa) {
  Android_Funkcija_String(protocol::native::Flurry_Event, ime_eventa);
}

bool Komunikacija::CheckTimeAfterFirstStart() const {
  Engine& e = engine();
  // The leading :: selects the free function; without it the name would find this member, which
  // takes no arguments.
  return ::CheckTimeAfterFirstStart(e.preferences(), e.clock(), e.log());
}

// Any non-zero number marks a pick as pending and 0 withdraws it. ProveraBackA also clears the
// flag after each return, so it has to be set again for every pick.
void Komunikacija::Postavi_treba_da_bira_sliku(int treba) { treba_da_bira_sliku = treba != 0; }

// ------------------------------------------------------------ reach and dump

const MessageTable* Komunikacija::messages() const {
  using K = Komunikacija;
  using namespace protocol;
  // Built once, on the first call, and shared by all hubs, which works because it holds pointers
  // to members and not to an object. A method missing here cannot be reached by name. Where a hub
  // method only forwards to a native function, it is mostly listed under that function's own name.
  static const MessageTable table =
      MessageTable::of<K>()
          .on(callback::ZapamtiPutanju, &K::ZapamtiPutanju)
          .on(callback::IzIntentaNekeDrugeAplikacije, &K::IzIntentaNekeDrugeAplikacije)
          .on(callback::PutanjaZadnjeSlike, &K::PutanjaZadnjeSlike)
          .on(callback::UkljuciNoviPrelaz, &K::UkljuciNoviPrelaz)
          .on(callback::NoviRate, &K::NoviRate)
          .on(callback::StariRate, &K::StariRate)
          .on(callback::ProsoPredPermisijuZaKameru, &K::ProsoPredPermisijuZaKameru)
          .on(callback::ProsoPredPermisijuZaGaleriju, &K::ProsoPredPermisijuZaGaleriju)
          .on(callback::ProsoPermisijuZaKameru, &K::ProsoPermisijuZaKameru)
          .on(callback::ProsoPermisijuZaGaleriju, &K::ProsoPermisijuZaGaleriju)
          .on(callback::PrikaziPrviDijalog, &K::PrikaziPrviDijalog)
          .on(callback::PrikaziDrugiDijalog, &K::PrikaziDrugiDijalog)
          .on(callback::Instalirane_Aplikacije_Za_Prvi_Red, &K::Instalirane_Aplikacije_Za_Prvi_Red)
          .on(callback::Instalirane_Aplikacije_Za_Drugi_Red, &K::Instalirane_Aplikacije_Za_Drugi_Red)
          .on(hub::TraziPredpermisijuZaKameru, &K::TraziPredpermisijuZaKameru)
          .on(hub::TraziPredpermisijuZaGaleriju, &K::TraziPredpermisijuZaGaleriju)
          .on(native::TraziPermisijuZaKameru, &K::TraziPermisijuZaKameru)
          .on(native::TraziPermisijuZaGaleriju, &K::TraziPermisijuZaGaleriju)
          .on(native::OdaberiSliku, &K::OdaberiSliku)
          .on(hub::ProveriZadnjuSliku, &K::ProveriZadnjuSliku)
          .on(native::UpaliLoader, &K::UpaliLoader)
          .on(hub::UpaliLoader2, &K::UpaliLoader2)
          .on(native::UgasiLoader, &K::UgasiLoader)
          .on(native::MoreApps, &K::MoreApps)
          .on(native::Rate, &K::Rate)
          .on(native::MailTo, &K::MailTo)
          .on(native::LikeUsOnFacebook, &K::LikeUsOnFacebook)
          .on(native::CalldoradoSettings, &K::CalldoradoSettings)
          .on(native::Flurry_Event, &K::Flurry_Event)
          .on(hub::Postavi_treba_da_bira_sliku, &K::Postavi_treba_da_bira_sliku)
          .build();
  return &table;
}

void Komunikacija::describe(FieldVisitor& v) const {
  const AppContext& app = appContext(*this);
  // Shows the object that holds the claim, which need not be the hub being described.
  v.field("Sistem", app.Sistem ? &app.Sistem->object() : nullptr);
  v.field("broj_rate_a", app.broj_rate_a);
  v.field("treba_da_bira_sliku", treba_da_bira_sliku);
  v.field("izabrana_slika", izabrana_slika);
  v.field("kontrola_share_menija", kontrola_share_menija);
  v.field("RateDijalog_1", RateDijalog_1);
  v.field("PocetniEkran", PocetniEkran);
  v.field("HolderKamera", HolderKamera);
  v.field("kontrolaPocetniEkran", kontrolaPocetniEkran);
}

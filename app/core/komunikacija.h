#pragma once
#include <string>
#include <string_view>

#include "engine/scene/component.h"

// The hub of the app: the only road to the native side (calls by function
// name; the answers arrive as calls of its one-string methods), the moves to
// the background and back (first-launch stamp, rate trigger, reminders, the
// check for a cancelled picture pick) and the hand-off of a picked picture
// to the crop screen. One instance, the app context's `Sistem`, lives for the whole run; the
// hub does no work every frame.
//
// Screens built elsewhere are reached through the scene references below by
// method name (see callByName), so a screen that is missing is simply not
// reached: `kontrolaPocetniEkran` (Izabrana_Slika, Paljenje_Pocetnog_Ekrana,
// ProsoPredPermisijuZaKameru/-Galeriju, DobioPermisijuZaKameru/-Galeriju),
// `HolderKamera` (DobioPermisijuZaGaleriju, PokreniKameruPonovo),
// `kontrola_share_menija` (IdiNaHomeEkran) and the reminder scheduler's
// object "Notifikacije" (Zakazi_notifikacije).
class Komunikacija : public engine::Component {
 public:
  ENGINE_COMPONENT(Komunikacija)

  bool treba_da_bira_sliku = false;  // a watched picture pick was started
  bool izabrana_slika = false;       // a picked picture came back since then
  engine::SceneObject* kontrola_share_menija = nullptr;
  engine::SceneObject* RateDijalog_1 = nullptr;
  engine::SceneObject* PocetniEkran = nullptr;
  engine::SceneObject* HolderKamera = nullptr;
  engine::SceneObject* kontrolaPocetniEkran = nullptr;

  // The scene's hub, if one lives (the app context's `Sistem`).
  static Komunikacija* Sistem(const engine::Component& from);

  // --- the call shapes; a failing call is raised to the caller
  void Android_Simple_Funkcija(std::string_view funkcija);
  void Android_Funkcija_String(std::string_view ime_funkcije, const std::string& parametar);
  void Android_Funkcija_Int(std::string_view ime_funkcije, int parametar);
  void Android_Funkcija_Dva_String_Parametra(std::string_view ime_funkcije, const std::string& prvi_parametar,
                                             const std::string& drugi_parametar);

  // --- callbacks of the native side
  void ZapamtiPutanju(const std::string& putanja);
  void IzIntentaNekeDrugeAplikacije(const std::string& putanja);
  void PutanjaZadnjeSlike(const std::string& putanja);
  void UkljuciNoviPrelaz(const std::string& ima);
  void NoviRate(const std::string&);
  void StariRate(const std::string&);
  void ProsoPredPermisijuZaKameru(const std::string&);
  void ProsoPredPermisijuZaGaleriju(const std::string&);
  void ProsoPermisijuZaKameru(const std::string&);
  void ProsoPermisijuZaGaleriju(const std::string&);
  void PrikaziPrviDijalog(const std::string& permisija);
  void PrikaziDrugiDijalog(const std::string& permisija);
  void Instalirane_Aplikacije_Za_Prvi_Red(const std::string& lista);
  void Instalirane_Aplikacije_Za_Drugi_Red(const std::string& lista);

  // --- operations for the screens
  void TraziPredpermisijuZaKameru();
  void TraziPredpermisijuZaGaleriju();
  void TraziPermisijuZaKameru();
  void TraziPermisijuZaGaleriju();
  void OdaberiSliku();
  void ProveriZadnjuSliku();
  void UpaliLoader();
  void UpaliLoader2();
  void UgasiLoader();
  void MoreApps();
  void Rate();
  void MailTo();
  void LikeUsOnFacebook();
  void CalldoradoSettings();
  void Flurry_Event(const std::string& ime_eventa);
  bool CheckTimeAfterFirstStart() const;
  // How screens that reach the hub by message set the watched-pick flag (1 or 0).
  void Postavi_treba_da_bira_sliku(int treba);

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void onPause(bool paused) override;
  void onDestroy() override;

 private:
  bool isSistem() const;
  void otisaoUPozadinu();
  void vratioSeIzPozadine();
  void pokreniRateDijalogAkoTreba();
  void prikaziPocetniEkran();
  void ukljuciPocetniEkranAkoNijeAktivan();
  void zakaziNotifikacije();
  engine::Routine ProveraBackA();
  engine::Routine Loader();
  engine::Routine Loader2();
};

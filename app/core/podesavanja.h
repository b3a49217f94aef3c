#pragma once
#include <array>
#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class Engine;
}

// The app-wide state that every screen reads and writes directly, with its
// defaults. One copy per scene, in the app context (app_context.h).
class Podesavanja {
 public:
  enum class StanjeAplikacije : int { UlazUAplikaciju = 0, Kamera, SlikaIzGalerije, ShareGalerija, Settings };
  enum class AspecRatio : int { _9_16 = 0, _9_15, _10_16, _10_15, _3_4 };
  enum class UlazUGaleriju : int { ulazIzSlikanjaKamere = 0, ulazIzGalerijeUredjaja };
  enum class Prelazi_Iz_Ekrana_U_Ekran : int {
    iz_pocetnog_u_kameru = 0,
    iz_kamere_u_pocetni,
    iz_pocetnog_u_intent,
    iz_intenta_u_pocetni,
    iz_kamere_u_intent,
    iz_intenta_u_kameru,
    iz_intenta_u_crop,
    iz_cropa_u_intent,
    iz_cropa_u_kameru_za_sliku,
    iz_kamere_za_sliku_u_crop,
    iz_kamere_za_sliku_u_share,
    iz_share_a_u_kameru_za_sliku,
    iz_kamere_u_share,
    iz_share_a_u_kameru,
    iz_kamere_za_sliku_u_kameru,
    iz_kamere_za_sliku_u_settings,
    iz_settings_a_u_kameru_za_sliku,
    iz_kamere_u_settings,
    iz_settingsa_u_kameru,
    iz_share_a_u_pocetni,
  };
  enum class Vrsta_Dugmeta_Prvi_Red : int {
    Save = 0,
    Instagram,
    Facebook,
    Twitter,
    Weibo,
    Wechat,
    VK,
    OK,
    DefaultShare,
    none
  };
  enum class Vrsta_Dugmeta_Drugi_red : int {
    ima_facebook_mess = 0,
    ima_viber,
    ima_dropbox,
    ima_skype,
    ima_gtalk,
    ima_whatsapp,
    ima_gappsplus,
    ima_tumblr,
    ima_line,
    ima_tencent,
    ima_gappsmessenger,
    ima_kakaotalk,
    ima_kik,
    ima_snapchat,
    ima_lineconference,
    ima_bbm,
    ima_sgiggle,
    ima_chopchat,
    ima_renren,
    ima_tencentWB,
    ima_tencent_mobileqq,
    default_dugme,
  };

  static constexpr int kBrojEfekata = 60;

  bool sound_on = true;
  bool notifications_on = true;
  bool widget_on = false;
  bool timerONOFF = false;
  int timer = 3;
  StanjeAplikacije trenutnoStanjeAplikacije = StanjeAplikacije::UlazUAplikaciju;
  AspecRatio myAspectRatio = AspecRatio::_9_16;
  UlazUGaleriju myUlazUGaleriju = UlazUGaleriju::ulazIzSlikanjaKamere;
  UlazUGaleriju myUlazUSettings = UlazUGaleriju::ulazIzSlikanjaKamere;
  Prelazi_Iz_Ekrana_U_Ekran trenutni_prelaz = Prelazi_Iz_Ekrana_U_Ekran::iz_pocetnog_u_kameru;
  int share_varijanta_prvi_red = 3;
  int share_varijanta_drugi_red = 5;
  std::array<Vrsta_Dugmeta_Prvi_Red, 4> Dugme_Prvi_Red{};    // Dugme_Prvi_Red_1 .. _4, all Save
  std::array<Vrsta_Dugmeta_Drugi_red, 5> Dugme_Drugi_red{};  // Dugme_Drugi_red_1 .. _5, all ima_facebook_mess
  int indeks_efekta = 0;
  int ukupan_broj_efekata = kBrojEfekata;
  bool pocetak_kamere = true;
  bool novi_rate = true;
  bool iz_kamere_u_galeriju_novo = false;
  std::string ime_foldera = "/Vistora";
  engine::Vec3 skala_slike_koef{1, 1, 1};
  static const std::array<std::string, kBrojEfekata> imena_efekata;
  static const std::array<std::string, kBrojEfekata> imena_efekata_upper;

  // The aspect class of a screen, from height / width in single precision.
  static AspecRatio classifyAspect(int width, int height);
  // The global audio volume follows the sound switch.
  void applySoundVolume(engine::Engine& engine) const;
  // The fields, each under its own name, for the dump.
  void describeFields(engine::FieldVisitor& v) const;
};

// Writes the stored values now; false when that failed. The store logs every failure;
// the first one in a run is also shown on screen, so that the user does not take a lost
// choice for a kept one.
bool sacuvajPreferences(const engine::Component& from);

// The start-up step of the scene object "Podesavanja": frame-rate target, the
// three stored switches, the volume and the aspect class.
class PokretanjePodesavanja : public engine::Component {
 public:
  ENGINE_COMPONENT(PokretanjePodesavanja)

 protected:
  void awake() override;
};

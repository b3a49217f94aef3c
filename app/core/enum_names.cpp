/*
 * Turns the values of the state enums into text. Each overload holds a constant table whose order
 * must follow its enum's declaration, and passes it with the value to one shared lookup, which
 * uses the numeric value as the index. Nothing is allocated, and the returned views point at
 * string literals, so they stay valid for the whole run.
 */
#include "app/core/enum_names.h"

#include <array>

namespace {
// The length N is deduced from the array, so the bounds check follows each table without a
// constant to keep in step.
template <std::size_t N, class E>
std::string_view lookUp(const std::array<std::string_view, N>& names, E value) {
  // A negative value converts to a huge unsigned index, so the single comparison below rejects
  // both ends of the range and gives "?".
  auto i = static_cast<std::size_t>(value);
  return i < N ? names[i] : std::string_view("?");
}
}  // namespace

std::string_view nameOf(Podesavanja::StanjeAplikacije v) {
  static constexpr std::array<std::string_view, 5> names = {"UlazUAplikaciju", "Kamera", "SlikaIzGalerije",
                                                            "ShareGalerija", "Settings"};
  return lookUp(names, v);
}

std::string_view nameOf(Podesavanja::AspecRatio v) {
  static constexpr std::array<std::string_view, 5> names = {"_9_16", "_9_15", "_10_16", "_10_15", "_3_4"};
  return lookUp(names, v);
}

std::string_view nameOf(Podesavanja::UlazUGaleriju v) {
  static constexpr std::array<std::string_view, 2> names = {"ulazIzSlikanjaKamere", "ulazIzGalerijeUredjaja"};
  return lookUp(names, v);
}

std::string_view nameOf(Podesavanja::Prelazi_Iz_Ekrana_U_Ekran v) {
  // The position decides the name: value 0 gives "iz_pocetnog_u_kameru" and 19 gives
  // "iz_share_a_u_pocetni". A transition inserted in the middle of the enum needs its text at the
  // same place here, or the values after it show a neighbour's name.
  static constexpr std::array<std::string_view, 20> names = {"iz_pocetnog_u_kameru",
                                                             "iz_kamere_u_pocetni",
                                                             "iz_pocetnog_u_intent",
                                                             "iz_intenta_u_pocetni",
                                                             "iz_kamere_u_intent",
                                                             "iz_intenta_u_kameru",
                                                             "iz_intenta_u_crop",
                                                             "iz_cropa_u_intent",
                                                             "iz_cropa_u_kameru_za_sliku",
                                                             "iz_kamere_za_sliku_u_crop",
                                                             "iz_kamere_za_sliku_u_share",
                                                             "iz_share_a_u_kameru_za_sliku",
                                                             "iz_kamere_u_share",
                                                             "iz_share_a_u_kameru",
                                                             "iz_kamere_za_sliku_u_kameru",
                                                             "iz_kamere_za_sliku_u_settings",
                                                             "iz_settings_a_u_kameru_za_sliku",
                                                             "iz_kamere_u_settings",
                                                             "iz_settingsa_u_kameru",
                                                             "iz_share_a_u_pocetni"};
  return lookUp(names, v);
}

std::string_view nameOf(Podesavanja::Vrsta_Dugmeta_Prvi_Red v) {
  // The kind none is an ordinary entry at index 9, so it shows as "none" and not as the "?" of an
  // out-of-range value.
  static constexpr std::array<std::string_view, 10> names = {"Save",   "Instagram", "Facebook", "Twitter",      "Weibo",
                                                             "Wechat", "VK",        "OK",       "DefaultShare", "none"};
  return lookUp(names, v);
}

std::string_view nameOf(Podesavanja::Vrsta_Dugmeta_Drugi_red v) {
  // Too many strings for the declared 22 do not compile, but too few do: the missing entries at
  // the end become empty views, which the lookup returns instead of "?".
  static constexpr std::array<std::string_view, 22> names = {
      "ima_facebook_mess", "ima_viber",          "ima_dropbox",
      "ima_skype",         "ima_gtalk",          "ima_whatsapp",
      "ima_gappsplus",     "ima_tumblr",         "ima_line",
      "ima_tencent",       "ima_gappsmessenger", "ima_kakaotalk",
      "ima_kik",           "ima_snapchat",       "ima_lineconference",
      "ima_bbm",           "ima_sgiggle",        "ima_chopchat",
      "ima_renren",        "ima_tencentWB",      "ima_tencent_mobileqq",
      "default_dugme"};
  return lookUp(names, v);
}

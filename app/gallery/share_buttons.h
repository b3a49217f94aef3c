#pragma once
#include <string_view>

#include "app/core/podesavanja.h"
#include "engine/core/math.h"

// How each kind of share button looks: its colours and its icon. The package
// strings they hand on are the installed-apps tables' (instalirane_aplikacije.h).
namespace share_buttons {

using Prvi = Podesavanja::Vrsta_Dugmeta_Prvi_Red;
using Drugi = Podesavanja::Vrsta_Dugmeta_Drugi_red;

// A glyph of an icon font: Font Awesome 4.7 for the brands it has, Material
// Icons for the rest (a chat bubble for the messengers neither font draws).
struct Icon {
  std::string_view family;
  char32_t codepoint;
};

struct FirstRowLook {
  engine::Color normal, pressed;
  Icon icon;
};

// Kinds 1 to 8 (Instagram .. DefaultShare); Save and none have no look.
bool hasLook(Prvi kind);
const FirstRowLook& lookOf(Prvi kind);
// A first-row button's icon: its look's, or the floppy disk for Save (a
// button left untinted still says what it does).
Icon iconOf(Prvi kind);
Icon iconOf(Drugi kind);

inline constexpr engine::Color kRowNormal{0.184f, 0.192f, 0.212f, 1};
inline constexpr engine::Color kRowPressed{0.149f, 0.129f, 0.169f, 1};
inline constexpr engine::Color kMoreApps{0.15234375f, 0.15625f, 0.1640625f, 1};

}  // namespace share_buttons

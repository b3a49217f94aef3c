/*
 * Fills the shared settings at start-up, applies them to the engine and writes them out for the
 * dump. PokretanjePodesavanja::awake reads the stored switches into the Podesavanja object, then
 * sets the volume from the sound switch and the aspect class from the screen size.
 * sacuvajPreferences is the separate step that saves the store and tells the user about a failure.
 */
#include "app/core/podesavanja.h"

#include <cctype>

#include "app/core/app_context.h"
#include "app/core/enum_names.h"
#include "app/core/kratka_poruka.h"
#include "app/localisation/unosi.h"
#include "engine/devices/audio_system.h"
#include "engine/platform/preferences.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
// Works on a copy, so the source names keep their spelling. The cast to unsigned char matters
// because std::toupper is undefined for negative char values.
std::array<std::string, Podesavanja::kBrojEfekata> toUpper(
    const std::array<std::string, Podesavanja::kBrojEfekata>& names) {
  auto upper = names;
  for (auto& n : upper)
    for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}
}  // namespace

// The list has to hold kBrojEfekata names: a shorter one would compile and leave empty strings at
// the end.
const std::array<std::string, Podesavanja::kBrojEfekata> Podesavanja::imena_efekata = {
    "Champ",   "Hulu",    "Peach",   "Casual", "HighFive", "Haze",      "Mono",    "Mavis",     "Cyano",  "Vintage",
    "Bell",    "Goddess", "Clein",   "Guilty", "Magazine", "Instant",   "Antique", "Hipi",      "Vida",   "Wave",
    "Vibrant", "Solar",   "Tint",    "Moody",  "Noir",     "Dreamy",    "Merlin",  "Fairy",     "Star",   "Roadtrip",
    "Pop",     "Milky",   "Vivid",   "Grey",   "Ink",      "Paparazzi", "Bloom",   "Moonlight", "Astro",  "Bonus",
    "Dusk",    "Dawn",    "BlueDay", "Naked",  "Brushed",  "Busy",      "Clare",   "Don",       "Dimmed", "Ging",
    "Lurk",    "Ray",     "Creme",   "Pepe",   "November", "Finer",     "Inkwell", "Jolly",     "Stins",  "Charmed",
};
// Has to stay below `imena_efekata`, because statics in one file are initialised in order of
// definition and this one reads the finished names. Both arrays share their indexes: "Champ" and
// "CHAMP" are at 0.
const std::array<std::string, Podesavanja::kBrojEfekata> Podesavanja::imena_efekata_upper = toUpper(imena_efekata);

// Each limit lies a little under the ratio it stands for: 1080 x 1920 (1.78) gives _9_16, 800 x
// 1280 (1.6) gives _10_16 and 768 x 1024 (1.33) falls through to _3_4. Taller screens also count
// as _9_16. The checks must run from the highest limit down, since each one tests only a lower
// bound.
Podesavanja::AspecRatio Podesavanja::classifyAspect(int width, int height) {
  float ratio = static_cast<float>(height) / static_cast<float>(width);
  if (ratio > 1.71f) return AspecRatio::_9_16;
  if (ratio > 1.61f) return AspecRatio::_9_15;
  if (ratio > 1.51f) return AspecRatio::_10_16;
  if (ratio > 1.41f) return AspecRatio::_10_15;
  return AspecRatio::_3_4;
}

void Podesavanja::applySoundVolume(Engine& engine) const { engine.audio().setVolume(sound_on ? 1.0f : 0.0f); }

bool sacuvajPreferences(const Component& from) {
  if (from.engine().preferences().save()) return true;
  AppContext& app = appContext(from);
  if (!app.rekli_da_cuvanje_ne_uspeva) {
    // Set whether or not the scene has a notice to show, so a run makes one attempt at telling the
    // user.
    app.rekli_da_cuvanje_ne_uspeva = true;
    KratkaPoruka::prikazi(from, unos::PodesavanjaNisuSacuvana);
  }
  return false;
}

void PokretanjePodesavanja::awake() {
  Engine& e = engine();
  Podesavanja& p = podesavanja(*this);
  e.setTargetFrameRate(300);
  Preferences& prefs = e.preferences();
  // A missing key is stored with its fallback before it is read, so a first launch gets sound and
  // notifications on and the widget off. Only the value 1 counts as on.
  auto loadSwitch = [&](const char* key, bool& field, int fallback) {
    if (!prefs.has(key)) prefs.setInt(key, fallback);
    field = prefs.getInt(key) == 1;
  };
  loadSwitch("sound_on", p.sound_on, 1);
  loadSwitch("notifications_on", p.notifications_on, 1);
  loadSwitch("widget_on", p.widget_on, 0);
  // Must follow the loading of `sound_on`, which decides between volume 1 and 0.
  p.applySoundVolume(e);
  Vec2 screen = e.screenSize();
  p.myAspectRatio = Podesavanja::classifyAspect(static_cast<int>(screen.x), static_cast<int>(screen.y));
}

void Podesavanja::describeFields(FieldVisitor& v) const {
  v.field("sound_on", sound_on);
  v.field("notifications_on", notifications_on);
  v.field("widget_on", widget_on);
  v.field("timerONOFF", timerONOFF);
  v.field("timer", timer);
  v.enumField("trenutnoStanjeAplikacije", nameOf(trenutnoStanjeAplikacije));
  v.enumField("myAspectRatio", nameOf(myAspectRatio));
  v.enumField("myUlazUGaleriju", nameOf(myUlazUGaleriju));
  v.enumField("myUlazUSettings", nameOf(myUlazUSettings));
  v.enumField("trenutni_prelaz", nameOf(trenutni_prelaz));
  v.field("share_varijanta_prvi_red", share_varijanta_prvi_red);
  v.field("share_varijanta_drugi_red", share_varijanta_drugi_red);
  for (std::size_t i = 0; i < Dugme_Prvi_Red.size(); ++i)
    v.enumField("Dugme_Prvi_Red_" + std::to_string(i + 1), nameOf(Dugme_Prvi_Red[i]));
  for (std::size_t i = 0; i < Dugme_Drugi_red.size(); ++i)
    v.enumField("Dugme_Drugi_red_" + std::to_string(i + 1), nameOf(Dugme_Drugi_red[i]));
  v.field("indeks_efekta", indeks_efekta);
  v.field("ukupan_broj_efekata", ukupan_broj_efekata);
  v.field("pocetak_kamere", pocetak_kamere);
  v.field("novi_rate", novi_rate);
  v.field("iz_kamere_u_galeriju_novo", iz_kamere_u_galeriju_novo);
  v.field("ime_foldera", ime_foldera);
  v.field("skala_slike_koef", skala_slike_koef);
}

#pragma once
#include <array>
#include <vector>

#include "app/core/tap_buttons.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"

// The share menu on the gallery screen. The root holds one menu per aspect
// class; each menu holds the first-row objects laid out for 1 to 4 buttons,
// the second-row objects for 1 to 5 and the "more apps" row. Each time the
// root is shown it switches on the first row for the current button count
// (Podesavanja::share_varijanta_prvi_red, set by the native side's list of
// installed apps); the rows colour their buttons and place their icons each
// time they are shown. Main thread only.
class kontrolaShareMenija : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaShareMenija)

  static constexpr int kAspekata = 5;
  std::array<engine::SceneObject*, kAspekata> Meniji_po_aspect_ratioU{};
  // Per aspect class: entry k is the row laid out for k + 1 buttons.
  std::array<std::vector<engine::SceneObject*>, kAspekata> Varijante_Za_Prvi_Red{};
  std::array<std::vector<engine::SceneObject*>, kAspekata> Varijante_Za_Drugi_Red{};

  void IskljuciSvuDecu();
  // Tall screens: the 9:16 first rows move up and shrink to fit beside the picture.
  void PrilagodiDugmiceS8();
  void Ukljuci_Odgovarajucu_Varijantu_po_aspect_ratiu();
  void Ukljuci_Odgovarajucu_Varijantu_Po_Dugmicima();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override;
  void start() override;
};

// One row of the share menu: its children are its buttons in slot order,
// each with child 0 the parts tinted with the button's colour and child 1
// the icon holder. Row 1 shares through the installed social apps, row 2
// through messengers, any other row asks for more apps.
class kontrolaShareMenijaZaRedove : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaShareMenijaZaRedove)

  int red = 1;
  engine::SceneObject* kontroler_Galerije = nullptr;
  std::array<engine::Color, 4> boje_prvog_reda{};
  std::array<engine::Color, 4> boje_prvog_reda_pritisnuto{};

  void Postavi_Dugmice();
  void ObojiDugme(engine::SceneObject* dugme, engine::Color boja);
  // The icon of a kind in a button, in the one icon object the holder keeps.
  void Stavi_Ikonicu(int red_ikonice, int indeks_dugmeta, int indeks_ikonice);
  void PrstDoleNaDugme(int indeks);
  void PrstGore();
  void Oboji_Prvi_Red_U_Osnovne_Boje();
  void Kliknuto_Dugme(int indeks_dugmeta);

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void awake() override;
  void onEnable() override;
  void update() override;

 private:
  engine::SceneObject* dugme(int indeks) const;
  TapButtons taps_{TapButtons::Rule::ClearOnPress};
};

// The "more apps" row: one button that asks the native side for more apps.
class kontrolaShareMenijaTreciRed : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaShareMenijaTreciRed)

  void Kliknuto_Dugme(int indeks_deteta);

 protected:
  void awake() override;
  void update() override;

 private:
  TapButtons taps_{TapButtons::Rule::ClearOnPress};
};

#pragma once
#include <optional>

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {
class SceneObject;
}

// A swipe slider with clickable buttons: the finger drags a row object, a
// swipe lets it coast and snap to the button spacing, the ends pull back like
// a rubber band, and a press that barely moves is a tap on the button under
// the release point. Taps go to the parent object as "Kliknuto_dugme".
class Slajder_I_Kliker : public engine::Component {
 public:
  ENGINE_COMPONENT(Slajder_I_Kliker)

  engine::SceneObject* objekat_koji_se_pomera = nullptr;
  engine::SceneObject* parent_od_dugmica = nullptr;
  engine::SceneObject* pozadina_za_kliktanje = nullptr;

  float koeficijent_za_brzinu_kretanja_swipea = 0.25f;
  float koeficijent_za_usporavanje_swipe_a = 0.1f;
  float koeficijent_pracenja_prsta = 0.4f;
  float koeficijent_smanjenja_brzine = 0.1f;
  float granicna_vrednost_za_smanjenje_brzine = 2;
  float koeficijent_smanjenja_brzine_2 = 0.15f;
  float granicna_brzina = 2;
  bool prosao_kroz_petlju = false;
  bool prethodno_isao_na_desno = true;
  float korak = 1.2f;
  float levo_kraj = 0;
  float desno_kraj = 0;
  float granica_za_klik = 0.3f;
  float razlika_po_x = 0;
  float razlika_po_y = 0;
  float brzina_kretanja = 0;
  bool bool_prst_dole = false;  // dragging
  bool bool_prst_gore = false;  // coasting
  bool potencijalni_klik = false;
  engine::Vec3 pocetna_pozicija_misa;
  engine::Vec3 trenutna_pozicija_misa;
  engine::Vec3 pocetna_pozicija_objekta_koji_se_pomera;
  engine::Vec3 trenutna_pozicija_objekta_koji_se_pomera;
  engine::Vec3 krajnja_pozicija_objekta_koji_se_pomera;

  // New bounds of the row's local x; the row goes to the right bound and the
  // slider forgets where it was heading.
  void Setuj_Granice(float _desno_kraj, float _levo_kraj);
  // A tap on child indeks_dugmeta of the button parent.
  void Kliknuto_Dugme(int indeks_dugmeta);

  // Someone else is moving the row: stop coasting and take the row's place
  // as the drag and coast target, so the slider never pulls it back.
  void stopAtRow();

  void describe(engine::FieldVisitor& v) const override;

 protected:
  void update() override;
  // A touch whose release falls while the slider is off is lost.
  void onDisable() override { bool_prst_dole = false; }

 private:
  void pressed(engine::Vec2 screen);
  void released(engine::Vec2 screen);
  void dragged(engine::Vec2 screen);
  void coast();

  // The button (a child of parent_od_dugmica) hit at a screen point, if any.
  engine::SceneObject* buttonAt(engine::Vec2 screen) const;
  // The world point of the main camera at a screen point, in the row's plane.
  std::optional<engine::Vec3> fingerPoint(engine::Vec2 screen) const;
  // The coast target moved onto the snap grid: anchored at the right bound
  // when heading right (positive), at the left bound otherwise.
  float snapped(float target, bool positive) const;
};

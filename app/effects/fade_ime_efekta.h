#pragma once
#include "engine/scene/component.h"

// The look-name caption over the preview: each time the selection changes to
// another look it plays its "textEffect" animation on child 1 and hides
// itself 1 s after the last change. Its children 0 and 1 are the caption's
// parts; the look controller writes the name into them.
class FadeImeEfekta : public engine::Component {
 public:
  ENGINE_COMPONENT(FadeImeEfekta)

  static constexpr const char* kStanje = "textEffect";

  int prethodni_indeks_efekta = -1;  // the look whose name was shown last
  bool animacija = false;            // the caption is showing

  // Shows the current look's name unless it was the last one shown.
  void Pocni_Prikaz_Imena_Efekta();
  // Hides the caption at once.
  void Prekidaj_Prikaz_Imena_Efekta();

  const engine::MessageTable* messages() const override;
  void describe(engine::FieldVisitor& v) const override;

 protected:
  void onEnable() override { Prekidaj_Prikaz_Imena_Efekta(); }

 private:
  engine::Routine Cekaj_Pa_Iskljuci();
  engine::SceneObject* part(std::size_t index) const;
};

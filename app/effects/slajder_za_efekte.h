#pragma once
#include "engine/scene/component.h"

// The effect strip controller: the selected look, its highlight, the strip's
// self-scrolling and its labels.
class SlajderZaEfekte : public engine::Component {
 public:
  ENGINE_COMPONENT(SlajderZaEfekte)

  void Kliknuto_dugme(int indeks_dugmeta_plus_1);
  void KliknutoSledeceDugme(int plusminus);
  void Plus_Minus_Postavljanje_Efekta(int indeks_dugmeta_plus_1);
};

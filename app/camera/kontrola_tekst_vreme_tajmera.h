#pragma once
#include "engine/scene/component.h"

// The self-timer button's label: its seconds ("3s", "6s" or "9s" in English)
// in the interface language, set a moment after it is asked for (routine
// "Cek"), on the text mesh of its object's child 0.
class kontrolaTekstVremeTajmera : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaTekstVremeTajmera)

  void PodesiTekstZaVremeTajmera();

 private:
  engine::Routine Cek();
};

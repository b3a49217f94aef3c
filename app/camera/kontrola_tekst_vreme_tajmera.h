#pragma once
#include "engine/scene/component.h"

// The self-timer button's label: "3s", "6s" or "9s", set a moment after it is
// asked for (routine "Cek"), on the text mesh of its object's child 0.
class kontrolaTekstVremeTajmera : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaTekstVremeTajmera)

  void PodesiTekstZaVremeTajmera();
  // The label for a timer length: 6 and 9 as they are, anything else 3.
  static const char* tekstZa(int timer);

 private:
  engine::Routine Cek();
};

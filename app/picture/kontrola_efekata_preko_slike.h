#pragma once
#include "engine/scene/component.h"

// Fits the looks' overlays (the vignettes) to the framed picture each time
// they are shown: they shrink in the direction in which the picture is
// smaller than the square (Podesavanja::skala_slike_koef), so that they lie
// over the picture and not over empty bands. The camera screen's picture
// covers its square, so there they keep their size.
class kontrolaEfekataPrekoSlike : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolaEfekataPrekoSlike)

 protected:
  void onEnable() override;
};

#pragma once
#include <array>

#include "engine/core/math.h"
#include "engine/scene/component.h"

// The strip order: a fixed permutation between strip slots (1 to 60, left to
// right) and looks (0 to 59), and the placement of the strip's buttons. It
// sits on the button row, whose child n is the button of look n.
class kontrolerPoredjajEfekte : public engine::Component {
 public:
  ENGINE_COMPONENT(kontrolerPoredjajEfekte)

  static const std::array<engine::Vec3, 90> niz_pozicija_efekata;
  static const std::array<int, 60> maper_mesta;

  // Look -> its slot (1..60); 1 when not in the map.
  static int VratiIndeksEfekta(int look);
  // Look -> the look in the next / previous slot, plus one, wrapping; 1 when not found.
  static int VratiSledeciIndeks(int look);
  static int VratiPrethodniIndeks(int look);
  // The look in slot 1, plus one.
  static int VratiPrviIndeks() { return maper_mesta[0] + 1; }

 protected:
  // Places the buttons once, the first time the row becomes active.
  void awake() override;
};

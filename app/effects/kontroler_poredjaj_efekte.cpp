/*
 * Keeps the strip order in one table and finds a look's neighbours by searching it. The same table
 * places the buttons in awake, so stepping and the visible order agree.
 */
#include "app/effects/kontroler_poredjaj_efekte.h"

#include "engine/scene/scene_object.h"

namespace {
std::array<engine::Vec3, 90> positions() {
  std::array<engine::Vec3, 90> p{};
  for (int i = 0; i < 90; ++i) p[i] = {1.2f * i, 0, -0.2f};
  return p;
}

int slotIndexOf(int look) {
  for (int i = 0; i < 60; ++i)
    if (kontrolerPoredjajEfekte::maper_mesta[i] == look) return i;
  return -1;
}
}  // namespace

const std::array<engine::Vec3, 90> kontrolerPoredjajEfekte::niz_pozicija_efekata = positions();

const std::array<int, 60> kontrolerPoredjajEfekte::maper_mesta = {
    3,  6,  36, 33, 22, 4,  13, 18, 17, 11, 32, 1,  8,  10, 25, 5,  24, 21, 19, 16,
    7,  31, 38, 34, 26, 29, 39, 41, 27, 37, 57, 54, 53, 50, 47, 51, 55, 52, 58, 49,
    28, 20, 14, 2,  23, 9,  15, 0,  12, 35, 30, 40, 42, 43, 44, 45, 56, 59, 48, 46,
};

int kontrolerPoredjajEfekte::VratiIndeksEfekta(int look) {
  int i = slotIndexOf(look);
  return i < 0 ? 1 : i + 1;
}

// Look 3 is at index 0, so its next look is 6 and the result 7. Its previous index is (0 + 59) %
// 60 = 59, which holds look 46 and gives 47. Adding 59 rather than subtracting 1 keeps the index
// from going negative.
int kontrolerPoredjajEfekte::VratiSledeciIndeks(int look) {
  int i = slotIndexOf(look);
  return i < 0 ? 1 : maper_mesta[(i + 1) % 60] + 1;
}

int kontrolerPoredjajEfekte::VratiPrethodniIndeks(int look) {
  int i = slotIndexOf(look);
  return i < 0 ? 1 : maper_mesta[(i + 59) % 60] + 1;
}

void kontrolerPoredjajEfekte::awake() {
  for (int i = 0; i < 60; ++i) {
    auto index = static_cast<std::size_t>(maper_mesta[i]);
    // Child 3 goes to x 0, child 6 to 1.2 and child 36 to 2.4.
    if (index < object().childCount()) object().child(index).setLocalPosition(niz_pozicija_efekata[i]);
  }
}

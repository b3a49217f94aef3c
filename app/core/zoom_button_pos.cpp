/*
 * Chooses a fixed local position from the screen ratio and the aspect class and applies it in
 * start, so a later change of screen shape does not move the object.
 */
#include "app/core/zoom_button_pos.h"

#include "app/core/app_context.h"
#include "app/core/screen_ratio.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

Vec2 placeFor(float ratio, Podesavanja::AspecRatio aspect) {
  using enum Podesavanja::AspecRatio;
  // The ratio wins over the class: 2.1 gives x = -2.02 and 1.9 gives x = -2.08, whatever the class
  // is.
  if (ratio > 2.0f) return {-2.02f, -0.14f};
  if (ratio > 1.8f) return {-2.08f, -0.27f};
  switch (aspect) {
    case _9_16: return {-2.41f, -0.94f};
    case _9_15: return {-2.6f, -1.325f};
    case _10_16:
    case _10_15:
    case _3_4: break;
  }
  return {-2.725f, -1.565f};
}

}  // namespace

void ZoomButtonPos::start() {
  Vec2 place = placeFor(screenRatio(scene()), podesavanja(*this).myAspectRatio);
  object().setLocalPosition({place.x, place.y, -7.4f});
}

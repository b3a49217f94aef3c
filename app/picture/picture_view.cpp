#include "app/picture/picture_view.h"

#include "app/crop/crop_framing.h"

using namespace engine;

PictureView pictureView(Vec3 scale, Vec2 screen, Podesavanja::AspecRatio aspect) {
  using enum Podesavanja::AspecRatio;
  const float s = crop_framing::kPolaStranice;
  const Rect square = crop_framing::squareViewport(screen, aspect);
  const bool telefon = aspect == _9_16 || aspect == _9_15 || aspect == _10_16;
  if (scale.y < scale.x && scale.y < 2 * s) {
    // Shorter than the square: as high as the picture, centred on the square.
    const float b = square.height * scale.y / (2 * s);
    const float sredina = telefon ? 1 - screen.x / screen.y * 0.5f - 0.07f : 0.6175f;
    return {scale.y * 0.5f, {square.x, sredina - b * 0.5f, square.width, b}};
  }
  if (scale.y > scale.x && scale.x < 2 * s) {
    // Narrower than the square: as wide as the picture, centred on it.
    const float c = square.width * scale.x / (2 * s);
    return {s, {(1 - c) * 0.5f, square.y, c, square.height}};
  }
  return {s, square};
}

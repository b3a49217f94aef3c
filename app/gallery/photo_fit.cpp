/*
 * Picks a base scale and height by screen ratio first and aspect class second, then shrinks the
 * photo's shorter side.
 */
#include "app/gallery/photo_fit.h"

#include <algorithm>

PhotoFit fitPhoto(float ratio, Podesavanja::AspecRatio aspect, int photoWidth, int photoHeight) {
  float kx = 1, ky = 1;
  if (photoWidth > 0 && photoHeight > 0) {
    float q = static_cast<float>(photoWidth) / static_cast<float>(photoHeight);
    // A 1080 by 1920 photo gives kx = 0.5625 and ky = 1; an unknown size leaves both at 1, like a
    // square.
    kx = std::min(1.0f, q);
    ky = std::min(1.0f, 1 / q);
  }
  auto row = [&](float sx, float sy, float y) { return PhotoFit{{kx * sx, ky * sy, 0.1f}, {0, y, 0}}; };
  if (ratio > 2.0f) return row(4.865f, 4.86f, 1.8724f);
  if (ratio > 1.8f) return row(5, 4.99f, 1.805f);
  switch (aspect) {
    case Podesavanja::AspecRatio::_9_16: return row(5.65f, 5.65f, 1.48f);
    case Podesavanja::AspecRatio::_9_15: return row(6, 6, 1.295f);
    default: return row(6.25f, 6.25f, 1.17f);
  }
}

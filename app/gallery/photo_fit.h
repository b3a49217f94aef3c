#pragma once
#include "app/core/podesavanja.h"
#include "engine/core/math.h"

// Where the gallery's picture group sits and how large it is for a photo of
// the given pixel size on a screen of height / width `ratio`. Tall screens
// (ratio over 1.8, then over 2.0) have rows of their own; the others follow
// the aspect class. Each photo keeps its own proportions: its longer side
// fills the frame's side, so a square photo fills it exactly.
struct PhotoFit {
  engine::Vec3 scale;
  engine::Vec3 position;
};

PhotoFit fitPhoto(float ratio, Podesavanja::AspecRatio aspect, int photoWidth, int photoHeight);

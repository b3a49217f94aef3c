#pragma once
#include "app/core/podesavanja.h"
#include "engine/core/math.h"

// What the effects camera shows of a framed picture: the crop square, or,
// where the picture is smaller than the square in one direction, only the
// picture's extent in that direction, so the photo has no bands. The picture
// keeps the size and place it had in the crop square.
struct PictureView {
  float orthographicSize = 5;
  engine::Rect viewport;
};

// For the preview quad's scale as the crop screen left it, on a screen of
// `screen` pixels.
PictureView pictureView(engine::Vec3 quadScale, engine::Vec2 screen, Podesavanja::AspecRatio aspect);

#pragma once
#include "app/core/podesavanja.h"
#include "engine/core/math.h"

// The arithmetic of the crop square. The effects camera shows a square of
// 2s x 2s world units (s its half-height, 5); the preview quad is a unit quad
// whose scale is its size in those units and whose position is its centre,
// the square's centre being (0, 0).
namespace crop_framing {

inline constexpr float kPolaStranice = 5;  // the effects camera's half-height over the crop square

// The whole picture inside the square: the longer side is 2s.
engine::Vec3 fitScale(float width, float height, float s = kPolaStranice);
// The square filled by the picture: the shorter side is 2s.
engine::Vec3 fillScale(float width, float height, float s = kPolaStranice);

// What the crop screen leaves of a framing: the quad's scale and position,
// the least scale allowed and the pan half-ranges.
struct Framing {
  engine::Vec3 scale{1, 1, 1};
  engine::Vec3 position{0, 0, 1};
  engine::Vec3 minimum{0, 0, 0};
  engine::Vec2 pan{0, 0};
};

// The limits applied when a drag or a pinch ends: back to the minimum when
// smaller in either axis, then the pan range that keeps the square covered in
// an axis where the picture is larger than the square, centred where it is not.
void applyLimits(Framing& framing, float s = kPolaStranice);

// The fraction of the square's width (x) or height (y) that a picture smaller
// than the square in that direction covers; (1, 1, 1) when it covers it.
engine::Vec3 coverage(engine::Vec3 scale, float s = kPolaStranice);

// A pinch step: spreading the fingers by one pixel enlarges by 0.5 %. The
// factor is held so that the scale stays positive and finite however fast the
// fingers move (a fast pinch-in would otherwise mirror the picture).
engine::Vec3 pinched(engine::Vec3 scale, float previousDistance, float distance);

// The crop square on the screen, as an effects-camera viewport (fractions of
// the screen, origin bottom left): as wide as a phone screen with its top at
// 0.93 of the height, or 0.625 of the height on the squarer screens.
engine::Rect squareViewport(engine::Vec2 screen, Podesavanja::AspecRatio aspect);

}  // namespace crop_framing

#pragma once
#include "engine/core/math.h"

namespace tools {

// Small colour helpers shared by the look operations.

float srgbToLinear(float encoded);
float linearToSrgb(float linear);

// Rec. 709 luma of display values.
float luma(engine::Vec3 rgb);

// The fully saturated colour of a hue (degrees) less its own luma: adding it
// tints without brightening or darkening.
engine::Vec3 tintOffset(float hueDegrees);

// 0 to 1: how close a colour is to the hues of skin (orange-red, about 25 degrees).
float skinLikeness(engine::Vec3 rgb);

engine::Vec3 clampColour(engine::Vec3 rgb);

}  // namespace tools

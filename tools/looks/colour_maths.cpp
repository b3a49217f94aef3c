/*
 * Converts between sRGB and linear light and derives hue, luma, tints and skin likeness from RGB
 * colours. The hue helpers work in degrees and are inverse to each other for fully saturated
 * colours.
 */
#include "tools/looks/colour_maths.h"

#include <algorithm>
#include <cmath>

namespace tools {

float srgbToLinear(float encoded) {
  return encoded <= 0.04045f ? encoded / 12.92f : std::pow((encoded + 0.055f) / 1.055f, 2.4f);
}

float linearToSrgb(float linear) {
  return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

float luma(engine::Vec3 rgb) { return 0.2126f * rgb.x + 0.7152f * rgb.y + 0.0722f * rgb.z; }

namespace {

// For hue 120, k is 1 for red, 5 for green and 3 for blue, which gives (0, 1, 0).
engine::Vec3 hueColour(float hueDegrees) {
  float h = std::fmod(hueDegrees, 360.0f);
  if (h < 0) h += 360;
  auto channel = [h](float offset) {
    float k = std::fmod(offset + h / 60, 6.0f);
    return 1 - std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
  };
  return {channel(5), channel(3), channel(1)};
}

float hueOf(engine::Vec3 c) {
  float high = std::max({c.x, c.y, c.z}), low = std::min({c.x, c.y, c.z});
  float range = high - low;
  if (range <= 0) return 0;
  float h;
  if (high == c.x)
    h = std::fmod((c.y - c.z) / range, 6.0f);
  else if (high == c.y)
    h = (c.z - c.x) / range + 2;
  else
    h = (c.x - c.y) / range + 4;
  h *= 60;
  // Red highest with blue above green comes out negative: (1, 0, 0.5) gives -30, returned as 330.
  return h < 0 ? h + 360 : h;
}

}  // namespace

engine::Vec3 tintOffset(float hueDegrees) {
  engine::Vec3 colour = hueColour(hueDegrees);
  float grey = luma(colour);
  return colour - engine::Vec3{grey, grey, grey};
}

float skinLikeness(engine::Vec3 rgb) {
  float high = std::max({rgb.x, rgb.y, rgb.z}), low = std::min({rgb.x, rgb.y, rgb.z});
  // Near grey, tiny channel differences swing the hue, so such colours don't count as skin.
  if (high - low <= 0.02f) return 0;
  float distance = std::abs(hueOf(rgb) - 25.0f);
  return std::clamp(1 - distance / 25.0f, 0.0f, 1.0f);
}

engine::Vec3 clampColour(engine::Vec3 rgb) {
  return {engine::clamp01(rgb.x), engine::clamp01(rgb.y), engine::clamp01(rgb.z)};
}

}  // namespace tools

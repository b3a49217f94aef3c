/*
 * Stateless arithmetic on the quad's scale and position. The fit and fill scales are the starting
 * points, a pinch multiplies a scale without looking at the square, and applyLimits then brings
 * scale and position back within bounds.
 */
#include "app/crop/crop_framing.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace crop_framing {
namespace {

// However far a pinch goes, the picture stays between a hundredth of the
// square and a hundred squares.
constexpr float kNajmanjaStrana = 0.1f;
constexpr float kNajvecaStrana = 1000;
constexpr float kPoPikselu = 0.005f;

}  // namespace

Vec3 fitScale(float width, float height, float s) {
  // With s = 5, a 4000 x 3000 picture becomes 10 x 7.5.
  if (height < width) return {2 * s, 2 * s * height / width, 1};
  return {2 * s * width / height, 2 * s, 1};
}

Vec3 fillScale(float width, float height, float s) {
  // The same picture becomes 13.33 x 10, so 3.33 units of its width lie outside the square.
  if (height < width) return {2 * s * width / height, 2 * s, 1};
  return {2 * s, 2 * s * height / width, 1};
}

void applyLimits(Framing& f, float s) {
  // One axis at or under its minimum resets both, which keeps the picture's proportions.
  if (f.scale.x <= f.minimum.x || f.scale.y <= f.minimum.y) f.scale = f.minimum;
  const float side = 2 * s;
  // A width of 13.33 against a side of 10 may pan 1.67 either way; at 10 or less the range is 0
  // and the clamp below centres the picture.
  f.pan.x = f.scale.x > side ? (f.scale.x - side) * 0.5f : 0;
  f.pan.y = f.scale.y > side ? (f.scale.y - side) * 0.5f : 0;
  f.position.x = std::clamp(f.position.x, -f.pan.x, f.pan.x);
  f.position.y = std::clamp(f.position.y, -f.pan.y, f.pan.y);
}

Vec3 coverage(Vec3 scale, float s) {
  const float side = 2 * s;
  if (scale.x > scale.y && scale.y < side) return {1, scale.y / side, 1};
  if (scale.y > scale.x && scale.x < side) return {scale.x / side, 1, 1};
  return {1, 1, 1};
}

Vec3 pinched(Vec3 scale, float previousDistance, float distance) {
  // Fingers going from 100 to 140 pixels apart give 1 + 40 * 0.005 = 1.2.
  float factor = 1 - (previousDistance - distance) * kPoPikselu;
  const float shorter = std::min(std::abs(scale.x), std::abs(scale.y));
  const float longer = std::max(std::abs(scale.x), std::abs(scale.y));
  // A zero side would divide by zero below, so such a scale comes back unchanged.
  if (!std::isfinite(factor) || shorter <= 0 || !std::isfinite(longer)) return scale;
  // Should the two bounds cross (a picture a thousand times longer than wide), growing wins.
  factor = std::max(std::min(factor, kNajvecaStrana / longer), kNajmanjaStrana / shorter);
  return {scale.x * factor, scale.y * factor, scale.z};
}

Rect squareViewport(Vec2 screen, Podesavanja::AspecRatio aspect) {
  using enum Podesavanja::AspecRatio;
  switch (aspect) {
    case _9_16:
    case _9_15:
    case _10_16: {
      // c is the share of the height left by a square as wide as the screen: 1080 x 1920 gives c =
      // 0.4375, so y is 0.3675 and the height 0.5625.
      const float c = (screen.y - screen.x) / screen.y;
      return {0, c - 0.07f, 1, 1 - c};
    }
    case _10_15:
    case _3_4: break;
  }
  // Converts 0.625 of the height into a fraction of the width: 1536 x 2048 gives w = 0.833 and a
  // left margin of 0.083.
  const float w = 0.625f * screen.y / screen.x;
  return {(1 - w) * 0.5f, 0.305f, w, 0.625f};
}

}  // namespace crop_framing

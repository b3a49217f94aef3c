#include "tools/looks/look_operations.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/looks/colour_maths.h"

namespace tools {
namespace {

using engine::Vec3;

Vec3 toLinear(Vec3 c) { return {srgbToLinear(c.x), srgbToLinear(c.y), srgbToLinear(c.z)}; }
Vec3 toDisplay(Vec3 c) { return {linearToSrgb(c.x), linearToSrgb(c.y), linearToSrgb(c.z)}; }
Vec3 grey(float level) { return {level, level, level}; }
Vec3 perChannel(Vec3 c, auto&& f) { return {f(c.x), f(c.y), f(c.z)}; }

Vec3 apply(const Exposure& op, Vec3 c) { return toDisplay(toLinear(c) * std::exp2(op.stops)); }

Vec3 apply(const Contrast& op, Vec3 c) {
  // Two power curves meeting at the pivot: slope `amount` there, ends pinned.
  float p = std::clamp(op.pivot, 0.01f, 0.99f);
  return perChannel(c, [&](float v) {
    if (v < p) return p * std::pow(v / p, op.amount);
    return 1 - (1 - p) * std::pow((1 - v) / (1 - p), op.amount);
  });
}

Vec3 apply(const Gamma& op, Vec3 c) {
  return perChannel(c, [&](float v) { return std::pow(v, 1 / op.value); });
}

Vec3 apply(const WhiteBalance& op, Vec3 c) {
  // In stops, so warming and cooling by the same amount are mirror images.
  Vec3 gain{std::exp2(0.8f * op.temperature), std::exp2(-0.6f * op.tint), std::exp2(-0.8f * op.temperature)};
  // Linear luma weights: the gains move the colour, not the brightness.
  float brightness = 0.2126f * gain.x + 0.7152f * gain.y + 0.0722f * gain.z;
  Vec3 linear = toLinear(c);
  return toDisplay(Vec3{linear.x * gain.x, linear.y * gain.y, linear.z * gain.z} / brightness);
}

Vec3 apply(const Curve& op, Vec3 c) {
  switch (op.channel) {
    case CurveChannel::Master: return perChannel(c, op.curve);
    case CurveChannel::Red: return {op.curve(c.x), c.y, c.z};
    case CurveChannel::Green: return {c.x, op.curve(c.y), c.z};
    case CurveChannel::Blue: return {c.x, c.y, op.curve(c.z)};
  }
  return c;
}

Vec3 apply(const Saturation& op, Vec3 c) {
  float level = luma(c);
  return grey(level) + (c - grey(level)) * op.factor;
}

Vec3 apply(const Vibrance& op, Vec3 c) {
  float saturation = std::max({c.x, c.y, c.z}) - std::min({c.x, c.y, c.z});
  // Faces go orange when pushed, so skin gets half the boost.
  float boost = op.amount * (1 - saturation) * (1 - 0.5f * skinLikeness(c));
  float level = luma(c);
  return grey(level) + (c - grey(level)) * (1 + boost);
}

Vec3 apply(const SplitTone& op, Vec3 c) {
  float level = luma(c);
  float split = std::clamp(0.5f + 0.5f * op.balance, 0.05f, 0.95f);
  float shadowWeight = level < split ? 1 - level / split : 0;
  float highlightWeight = level > split ? (level - split) / (1 - split) : 0;
  // Faces keep most of their own colour: a toned face looks ill, not styled.
  float sparing = 1 - 0.65f * skinLikeness(c);
  Vec3 tint = (tintOffset(op.shadowHue) * (op.shadowAmount * shadowWeight) +
               tintOffset(op.highlightHue) * (op.highlightAmount * highlightWeight)) *
              sparing;
  // Near black and white a tint would push channels out of range and flatten
  // them there: it is scaled down so no channel goes more than half way to
  // its end, which keeps the ramp's gradation.
  float scale = 1;
  auto limit = [&scale](float value, float push) {
    if (push != 0) scale = std::min(scale, 0.5f * (push < 0 ? value : 1 - value) / std::abs(push));
  };
  limit(c.x, tint.x), limit(c.y, tint.y), limit(c.z, tint.z);
  return c + tint * scale;
}

Vec3 apply(const Fade& op, Vec3 c) { return grey(op.amount) + c * (1 - op.amount); }

Vec3 apply(const Monochrome& op, Vec3 c) {
  float level = engine::clamp01(c.x * op.weights.x + c.y * op.weights.y + c.z * op.weights.z);
  // Toning shows most in the mid-tones; paper white and ink black stay neutral.
  float midtone = 4 * level * (1 - level);
  return grey(level) + tintOffset(op.tintHue) * (op.tintAmount * midtone);
}

Vec3 apply(const HueShift& op, Vec3 c) {
  // Rotation about the grey axis (1, 1, 1) by Rodrigues' formula.
  float angle = op.degrees * std::numbers::pi_v<float> / 180;
  float cosA = std::cos(angle), sinA = std::sin(angle);
  float third = (1 - cosA) / 3, root = std::sqrt(1.0f / 3) * sinA;
  float same = cosA + third, next = third - root, previous = third + root;
  return {same * c.x + next * c.y + previous * c.z, previous * c.x + same * c.y + next * c.z,
          next * c.x + previous * c.y + same * c.z};
}

Vec3 apply(const ChannelMix& op, Vec3 c) {
  auto row = [&](Vec3 w) { return w.x * c.x + w.y * c.y + w.z * c.z; };
  return {row(op.rows[0]), row(op.rows[1]), row(op.rows[2])};
}

}  // namespace

Vec3 applyOperation(const LookOperation& operation, Vec3 rgb) {
  return clampColour(std::visit([rgb](const auto& op) { return apply(op, rgb); }, operation));
}

Vec3 applyRecipe(const LookRecipe& recipe, Vec3 rgb) {
  for (const LookOperation& operation : recipe.operations) rgb = applyOperation(operation, rgb);
  return rgb;
}

}  // namespace tools

/*
 * Evaluates keyed curves: the constructor works out a slope for each key, and sampling finds the
 * two keys around a time and blends them by the tangent of the earlier one.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)), smoothSlope_(keys_.size(), 0) {
  for (std::size_t i = 1; i + 1 < keys_.size(); ++i) {
    const Keyframe &prev = keys_[i - 1], &key = keys_[i], &next = keys_[i + 1];
    // Values 0, 1, 3 give 1 * 2 > 0 and a slope; 0, 2, 1 give 2 * -1, so the peak stays flat.
    bool between = (key.value - prev.value) * (next.value - key.value) > 0;
    if (between) smoothSlope_[i] = (next.value - prev.value) / (next.time - prev.time);
  }
}

float AnimationCurve::sample(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly between the first and last key, so a key exists on
  // both sides.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  std::size_t i1 = static_cast<std::size_t>(next - keys_.begin()), i0 = i1 - 1;
  const Keyframe &a = keys_[i0], &b = *next;
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  switch (a.tangent) {
    case Tangent::Constant: return a.value;
    case Tangent::Linear: return a.value + (b.value - a.value) * s;
    case Tangent::Smooth: break;
  }
  // Cubic Hermite, the slopes scaled to the segment's length.
  float s2 = s * s, s3 = s2 * s;
  // At s = 0 only h00 is 1 and at s = 1 only h01, so the curve meets both keys.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * span * smoothSlope_[i0] + h01 * b.value + h11 * span * smoothSlope_[i1];
}

}  // namespace engine

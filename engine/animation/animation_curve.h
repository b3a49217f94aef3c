#pragma once
#include <span>
#include <vector>

namespace engine {

// How a curve leaves a key: holding its value until the next key (Constant),
// on a straight line to the next key (Linear), or on a cubic (Smooth) whose
// slope at a key is that of the line between its two neighbours. The slope is
// flat at the first and last key, so two smooth keys ease in and out, and at
// a key that is a peak, a dip or level with a neighbour, so a smooth curve
// never swings past its keys (an alpha never dips below 0).
enum class Tangent { Constant, Linear, Smooth };

struct Keyframe {
  float time = 0;
  float value = 0;
  Tangent tangent = Tangent::Smooth;
};

// One animated number over time. Keys are in strictly increasing time order
// (the parser makes sure); before the first key the curve holds its first
// value, after the last its last. The slopes are worked out once, so
// sampling is a binary search and one cubic.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  float sample(float time) const;
  std::span<const Keyframe> keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
  std::vector<float> smoothSlope_;
};

}  // namespace engine

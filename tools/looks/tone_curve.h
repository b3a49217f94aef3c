#pragma once
#include <vector>

#include "engine/core/math.h"

namespace tools {

// A tone curve through control points, as in a photo editor's curves panel: a
// piecewise cubic that passes through every point and never overshoots them, so
// rising points give a curve that never falls (Fritsch-Butland tangents). Inputs
// left of the first point or right of the last keep that point's level.
class ToneCurve {
 public:
  // `points` need at least two entries with strictly increasing x; the recipe
  // parser checks that before it builds a curve.
  explicit ToneCurve(std::vector<engine::Vec2> points);

  float operator()(float x) const;
  const std::vector<engine::Vec2>& points() const { return points_; }

 private:
  std::vector<engine::Vec2> points_;
  std::vector<float> tangents_;  // dy/dx at each point
};

}  // namespace tools

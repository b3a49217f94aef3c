#include "tools/looks/tone_curve.h"

#include <algorithm>
#include <cstddef>

namespace tools {

ToneCurve::ToneCurve(std::vector<engine::Vec2> points) : points_(std::move(points)), tangents_(points_.size(), 0) {
  std::size_t n = points_.size();
  std::vector<float> secants(n - 1);
  for (std::size_t i = 0; i + 1 < n; ++i)
    secants[i] = (points_[i + 1].y - points_[i].y) / (points_[i + 1].x - points_[i].x);
  tangents_.front() = secants.front();
  tangents_.back() = secants.back();
  for (std::size_t i = 1; i + 1 < n; ++i) {
    float before = secants[i - 1], after = secants[i];
    if (before * after <= 0) continue;  // a peak, valley or flat: level tangent keeps it from overshooting
    // Weighted harmonic mean: never more than three times the smaller secant,
    // which is what keeps each piece monotone.
    float h0 = points_[i].x - points_[i - 1].x, h1 = points_[i + 1].x - points_[i].x;
    float w0 = 2 * h1 + h0, w1 = h1 + 2 * h0;
    tangents_[i] = (w0 + w1) / (w0 / before + w1 / after);
  }
}

float ToneCurve::operator()(float x) const {
  if (x <= points_.front().x) return points_.front().y;
  if (x >= points_.back().x) return points_.back().y;
  auto upper = std::upper_bound(points_.begin(), points_.end(), x, [](float v, engine::Vec2 p) { return v < p.x; });
  auto i = static_cast<std::size_t>(upper - points_.begin()) - 1;
  engine::Vec2 p0 = points_[i], p1 = points_[i + 1];
  float h = p1.x - p0.x, t = (x - p0.x) / h;
  float t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p0.y + (t3 - 2 * t2 + t) * h * tangents_[i] + (-2 * t3 + 3 * t2) * p1.y +
         (t3 - t2) * h * tangents_[i + 1];
}

}  // namespace tools

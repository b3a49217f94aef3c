/*
 * Builds identity colour tables and samples a table by tetrahedral interpolation. Sampling places
 * each channel within the domain, finds the grid cell and its lowest corner, then blends four
 * corners on a path through the cell. Resampling feeds a new identity table's entries through that
 * sampler, so each entry serves first as input and then as result.
 */
#include "engine/grading/lut3d.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace engine {

Lut3D::Lut3D(int size) : size_(size) {
  // The minimum of 2 also keeps the division by size - 1 below from dividing by zero.
  if (size < kMinSize || size > kMaxSize)
    throw std::invalid_argument("LUT size " + std::to_string(size) + " is out of range");
  entries_.resize(std::size_t(size) * size * size);
  const float step = 1.0f / float(size - 1);
  for (int b = 0; b < size; ++b)
    for (int g = 0; g < size; ++g)
      for (int r = 0; r < size; ++r) at(r, g, b) = {r * step, g * step, b * step};
}

namespace {

struct Corner {
  double fraction;
  std::size_t step;  // index distance to the next grid point along this channel
};

using Triple = std::array<double, 3>;
Triple components(const Vec3& v) { return {v.x, v.y, v.z}; }

// Where `value` falls in [low, high], as 0 to 1; written so that NaN and a
// degenerate domain land inside too.
double unitPosition(double value, double low, double high) {
  const double width = high - low >= Lut3D::kMinDomainWidth ? high - low : Lut3D::kMinDomainWidth;
  const double t = (value - low) / width;
  return t > 0 ? (t < 1 ? t : 1) : 0;
}

}  // namespace

Vec3 sampleTetrahedral(const Lut3D& lut, Vec3 rgb) {
  const int n = lut.size();
  const std::size_t steps[3] = {1, std::size_t(n), std::size_t(n) * n};
  const Triple low = components(lut.domainMin), high = components(lut.domainMax), input = components(rgb);
  std::size_t base = 0;
  std::array<Corner, 3> corners;
  for (int c = 0; c < 3; ++c) {
    const double position = unitPosition(input[c], low[c], high[c]) * (n - 1);
    // An input at the top edge stays in the last cell: with n = 33, position 32 gives cell 31 and
    // fraction 1, so the steps below stay inside the table.
    const int cell = std::min(int(position), n - 2);
    base += cell * steps[c];
    corners[c] = {position - cell, steps[c]};
  }
  // The tetrahedron's path walks the channels from the largest fraction down.
  std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.fraction > b.fraction; });
  const std::vector<Vec3>& e = lut.entries();
  const std::size_t i1 = base + corners[0].step, i2 = i1 + corners[1].step, i3 = i2 + corners[2].step;
  // The weights sum to 1 and the sort keeps them from going negative: fractions 0.7, 0.5 and 0.2
  // give 0.3, 0.2, 0.3 and 0.2.
  const double w0 = 1 - corners[0].fraction, w1 = corners[0].fraction - corners[1].fraction,
               w2 = corners[1].fraction - corners[2].fraction, w3 = corners[2].fraction;
  const Triple c0 = components(e[base]), c1 = components(e[i1]), c2 = components(e[i2]), c3 = components(e[i3]);
  Triple out;
  for (int c = 0; c < 3; ++c) out[c] = w0 * c0[c] + w1 * c1[c] + w2 * c2[c] + w3 * c3[c];
  return {float(out[0]), float(out[1]), float(out[2])};
}

Lut3D resampledToUnitDomain(const Lut3D& lut) {
  Lut3D unit(lut.size());
  for (Vec3& entry : unit.entries()) entry = sampleTetrahedral(lut, entry);
  return unit;
}

}  // namespace engine

/*
 * Turns a table of float colours into rounded fixed-point pairs and one grid mapping per channel.
 * The constructor does all the work: it quantizes each entry once, then copies the results into
 * the four pair tables.
 */
#include "engine/grading/packed_lut.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kOne = 1 << PackedLut::kValueBits;

// 0.5 becomes 8192 + 32 = 8224. The largest result is 16384 + 32 = 16416, which fits int16.
std::int16_t quantize(float value) {
  // Written so that NaN lands on 0.
  const int fixed = !(value > 0) ? 0 : value >= 1 ? int(kOne) : int(value * kOne + 0.5f);
  return std::int16_t(fixed + PackedLut::kRoundingBias);
}

using FixedRgb = std::array<std::int16_t, 3>;

// For 32 points over 0..1 the scale is 256 * 31 = 7936 and the offset 128, half of the later shift
// by 8, so that it rounds. Value 255 then gives (2023680 + 128) >> 8 = 7905, which is 31 * 255.
GridMapping mappingFor(int size, float low, float high) {
  // Bounded so that value * scale + offset stays far from int32 overflow.
  const double width = high - low >= Lut3D::kMinDomainWidth ? double(high) - low : Lut3D::kMinDomainWidth;
  const double start = std::isfinite(low) ? std::clamp(double(low), -1e3, 1e3) : 0.0;
  const double cells = size - 1;
  const double scale = 256 * cells / width;
  const double offset = std::clamp(-256 * start * cells * 255 / width + 128, -double(1 << 30), double(1 << 30));
  return {std::int32_t(std::lround(scale)), std::int32_t(std::lround(offset))};
}

}  // namespace

PackedLut::PackedLut(const Lut3D& lut) : size_(lut.size()), unitDomain_(lut.hasUnitDomain()) {
  const int n = size_;
  const std::size_t count = lut.entries().size();
  std::vector<FixedRgb> fixed(count);
  for (std::size_t i = 0; i < count; ++i) {
    const Vec3& v = lut.entries()[i];
    fixed[i] = {quantize(v.x), quantize(v.y), quantize(v.z)};
  }
  // The resize fills with zeros; the loop below writes six lanes of each pair, so the last two
  // stay 0.
  pairs_.resize(4 * count * kPairLanes);
  // The far entry of each pair table steps along these channels (bit 0 red, 1 green, 2 blue).
  const int tableAxes[4] = {7, 1, 2, 4};
  for (int table = 0; table < 4; ++table)
    for (int b = 0; b < n; ++b)
      for (int g = 0; g < n; ++g)
        for (int r = 0; r < n; ++r) {
          const int axes = tableAxes[table];
          const FixedRgb& near = fixed[lut.index(r, g, b)];
          // Each bit of axes moves one channel by a step: 7 moves all three, 2 only green. The min
          // repeats the last grid point instead of reading past the table.
          const FixedRgb& far = fixed[lut.index(std::min(r + (axes & 1), n - 1), std::min(g + (axes >> 1 & 1), n - 1),
                                                std::min(b + (axes >> 2 & 1), n - 1))];
          std::int16_t* pair = &pairs_[(table * count + lut.index(r, g, b)) * kPairLanes];
          for (int c = 0; c < 3; ++c) pair[2 * c] = near[c], pair[2 * c + 1] = far[c];
        }
  mapping_ = {mappingFor(n, lut.domainMin.x, lut.domainMax.x), mappingFor(n, lut.domainMin.y, lut.domainMax.y),
              mappingFor(n, lut.domainMin.z, lut.domainMax.z)};
}

}  // namespace engine

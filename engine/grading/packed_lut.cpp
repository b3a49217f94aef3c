#include "engine/grading/packed_lut.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kOne = 1 << PackedLut::kValueBits;

std::int16_t quantize(float value) {
  // Written so that NaN lands on 0.
  if (!(value > 0)) return 0;
  if (value >= 1) return std::int16_t(kOne);
  return std::int16_t(std::lround(value * kOne));
}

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

PackedLut::PackedLut(const Lut3D& lut) : size_(lut.size()) {
  const int n = size_;
  const std::size_t count = lut.entries().size();
  pairs_.resize(4 * count * kPairLanes);
  // One step further along the channels in `axes` (bit 0 red, 1 green, 2 blue), held at the last point.
  const auto next = [&](int r, int g, int b, int axes) -> const Vec3& {
    return lut.at(std::min(r + (axes & 1), n - 1), std::min(g + (axes >> 1 & 1), n - 1),
                  std::min(b + (axes >> 2 & 1), n - 1));
  };
  const int tableAxes[4] = {7, 1, 2, 4};
  for (int table = 0; table < 4; ++table)
    for (int b = 0; b < n; ++b)
      for (int g = 0; g < n; ++g)
        for (int r = 0; r < n; ++r) {
          const Vec3& near = lut.at(r, g, b);
          const Vec3& far = next(r, g, b, tableAxes[table]);
          std::int16_t* pair = &pairs_[(table * count + lut.index(r, g, b)) * kPairLanes];
          pair[0] = quantize(near.x), pair[1] = quantize(far.x);
          pair[2] = quantize(near.y), pair[3] = quantize(far.y);
          pair[4] = quantize(near.z), pair[5] = quantize(far.z);
        }
  mapping_ = {mappingFor(n, lut.domainMin.x, lut.domainMax.x), mappingFor(n, lut.domainMin.y, lut.domainMax.y),
              mappingFor(n, lut.domainMin.z, lut.domainMax.z)};
}

}  // namespace engine

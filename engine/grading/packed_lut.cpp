#include "engine/grading/packed_lut.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint32_t quantize(float value) {
  // Written so that NaN lands on 0.
  if (!(value > 0)) return 0;
  if (value >= 1) return PackedLut::kOne;
  return std::uint32_t(std::lround(value * float(PackedLut::kOne)));
}

std::uint32_t pack(const Vec3& rgb) {
  return quantize(rgb.x) | quantize(rgb.y) << PackedLut::kChannelBits | quantize(rgb.z) << (2 * PackedLut::kChannelBits);
}

GridMapping mappingFor(int size, float low, float high, std::int32_t limit) {
  const double cells = double(size - 1) * (1 << PackedLut::kFractionBits);
  if (low == 0 && high == 1) {
    // The unit domain, rounded down so that 255 lands just inside the last cell.
    return {std::int32_t(limit / 255), 0};
  }
  // Bounded so that value * scale + offset stays far from int32 overflow.
  const double width = high - low >= Lut3D::kMinDomainWidth ? double(high) - low : Lut3D::kMinDomainWidth;
  const double start = std::isfinite(low) ? std::clamp(double(low), -1e3, 1e3) : 0.0;
  const double scale = cells / (255 * width);
  const double offset = std::clamp(-start * cells / width, -double(1 << 30), double(1 << 30));
  return {std::int32_t(std::lround(scale)), std::int32_t(std::lround(offset))};
}

}  // namespace

PackedLut::PackedLut(const Lut3D& lut) : size_(lut.size()) {
  entries_.reserve(lut.entries().size());
  for (const Vec3& rgb : lut.entries()) entries_.push_back(pack(rgb));
  const std::int32_t limit = positionLimit();
  mapping_ = {mappingFor(size_, lut.domainMin.x, lut.domainMax.x, limit),
              mappingFor(size_, lut.domainMin.y, lut.domainMax.y, limit),
              mappingFor(size_, lut.domainMin.z, lut.domainMax.z, limit)};
}

}  // namespace engine

#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/grading/lut3d.h"

namespace engine {

// An 8-bit channel value's place on the grid: position = clamp(value * scale +
// offset, 0, limit) in 1/65536 of a cell.
struct GridMapping {
  std::int32_t scale = 0;
  std::int32_t offset = 0;
};

// A Lut3D in the form the SIMD grade reads. Each entry is its RGB in 10-bit
// fixed point packed in 32 bits (red in the low bits); 1.0 is 1020 = 4 x 255,
// so a sum weighted in 1/65536 steps becomes an 8-bit value by a shift.
// Entries are clamped to [0, 1]: the picture cannot show anything else.
class PackedLut {
 public:
  static constexpr int kFractionBits = 16;
  static constexpr std::uint32_t kOne = 1020;
  static constexpr int kChannelBits = 10;

  explicit PackedLut(const Lut3D& lut);

  int size() const { return size_; }
  const std::uint32_t* entries() const { return entries_.data(); }
  const std::array<GridMapping, 3>& mapping() const { return mapping_; }
  // One step short of the last grid point, so a cell's far corner is always
  // inside the table.
  std::int32_t positionLimit() const { return ((size_ - 1) << kFractionBits) - 1; }

 private:
  int size_;
  std::vector<std::uint32_t> entries_;
  std::array<GridMapping, 3> mapping_;
};

}  // namespace engine

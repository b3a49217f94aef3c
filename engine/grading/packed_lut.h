#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/grading/lut3d.h"

namespace engine {

// An 8-bit channel value's place on the grid, in 1/255 of a cell:
// position = clamp((value * scale + offset) >> 8, 0, (size - 1) * 255). For
// the unit domain this is exactly value * (size - 1).
struct GridMapping {
  std::int32_t scale = 0;
  std::int32_t offset = 0;
};

// A Lut3D in the form the SIMD grade reads. A pixel is interpolated in the
// tetrahedron that runs from its cell's base corner along the channel with
// the largest fraction, then the middle one, to the far corner. The table
// holds entries in pairs that one 16-byte load brings in, channels
// interleaved as a multiply-add wants them, [R R' G G' B B' 0 0]:
//   pair table 0: entry i with the entry one step further along every channel
//                 (the base and far corners);
//   pair table 1, 2, 3: entry i with the entry one step further along red,
//                 green, blue (the two middle corners).
// Pair table t starts at pair t * size^3. Values are fixed point with 1.0 =
// 16384, clamped to [0, 1] (the picture cannot show more), plus a bias of 32:
// over weights that total 255 it adds 8160, close to half of 1.0, so that the
// shift which ends the interpolation rounds. A step past the last grid point
// repeats it, as it always has weight 0 there.
class PackedLut {
 public:
  static constexpr int kValueBits = 14;
  static constexpr int kRoundingBias = 32;
  static constexpr int kPairLanes = 8;  // int16 values per pair

  explicit PackedLut(const Lut3D& lut);

  int size() const { return size_; }
  const std::int16_t* pairs() const { return pairs_.data(); }
  const std::array<GridMapping, 3>& mapping() const { return mapping_; }
  std::int32_t positionLimit() const { return (size_ - 1) * 255; }
  // The mapping is then exactly value * (size - 1).
  bool unitDomain() const { return unitDomain_; }

 private:
  int size_;
  std::vector<std::int16_t> pairs_;
  std::array<GridMapping, 3> mapping_;
  bool unitDomain_;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A 3D colour table: size^3 RGB entries, red varying fastest, then green, then
// blue. Entries are nominally in [0, 1]; values outside are kept (a .cube file
// may hold them) and clamped only where pixels are made. The domain is the
// input range the grid spans, per channel; inputs outside it take the edge.
class Lut3D {
 public:
  static constexpr int kMinSize = 2;
  static constexpr int kMaxSize = 65;
  // Narrower domains are less than two 8-bit input steps wide: the .cube reader
  // refuses them and the packed grade widens them to this.
  static constexpr float kMinDomainWidth = 2.0f / 255;

  // An identity table, so a look can be baked by rewriting each entry from
  // its own value. Throws std::invalid_argument for a size out of range.
  explicit Lut3D(int size);

  int size() const { return size_; }
  std::size_t index(int r, int g, int b) const { return (std::size_t(b) * size_ + g) * size_ + r; }
  Vec3& at(int r, int g, int b) { return entries_[index(r, g, b)]; }
  const Vec3& at(int r, int g, int b) const { return entries_[index(r, g, b)]; }
  std::vector<Vec3>& entries() { return entries_; }
  const std::vector<Vec3>& entries() const { return entries_; }

  Vec3 domainMin{0, 0, 0};
  Vec3 domainMax{1, 1, 1};
  bool hasUnitDomain() const { return domainMin == Vec3{0, 0, 0} && domainMax == Vec3{1, 1, 1}; }

 private:
  int size_;
  std::vector<Vec3> entries_;
};

// The table's colour for an input colour, by tetrahedral interpolation in
// double precision (the slow reference the packed grade is measured against,
// and the resampler for formats without a domain).
Vec3 sampleTetrahedral(const Lut3D& lut, Vec3 rgb);

// The same look over the unit domain at the same size.
Lut3D resampledToUnitDomain(const Lut3D& lut);

}  // namespace engine

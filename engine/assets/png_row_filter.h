#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/png_codec.h"

namespace engine {

// Turns raw scanlines into PNG filtered scanlines: one filter-type byte, then the
// residuals. Adaptive choice weighs all five filters in one pass over the row and
// writes only the winner (SIMD, the same bytes on every target).
class PngRowFilter {
 public:
  PngRowFilter(PngFilter filter, int bytesPerPixel, std::size_t rowBytes);

  // `above` is the previous raw row, or nullptr for the first row. Writes
  // 1 + rowBytes bytes to `out`.
  void apply(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

 private:
  PngFilter filter_;
  int bytesPerPixel_;
  std::size_t rowBytes_;
  std::vector<std::uint8_t> zeroRow_;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/png_codec.h"

namespace engine {

// Turns raw scanlines into PNG filtered scanlines: one filter-type byte, then the
// residuals. Holds the scratch rows that adaptive choice needs, so make one per thread.
class PngRowFilter {
 public:
  PngRowFilter(PngFilter filter, int bytesPerPixel, std::size_t rowBytes);

  // `above` is the previous raw row, or nullptr for the first row. Writes
  // 1 + rowBytes bytes to `out`.
  void apply(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out);

 private:
  enum Type : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

  void filterAs(Type type, const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) const;

  PngFilter filter_;
  int bytesPerPixel_;
  std::size_t rowBytes_;
  std::vector<std::uint8_t> zeroRow_;
  std::vector<std::uint8_t> candidate_;
};

}  // namespace engine

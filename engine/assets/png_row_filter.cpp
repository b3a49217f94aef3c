#include "engine/assets/png_row_filter.h"

#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::uint8_t paethPredictor(int left, int up, int upLeft) {
  int p = left + up - upLeft;
  int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
  if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
}

// Residuals read as signed bytes; small magnitudes deflate best.
std::uint64_t residualCost(const std::uint8_t* residuals, std::size_t count) {
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum += residuals[i] < 128 ? residuals[i] : 256 - residuals[i];
  return sum;
}

}  // namespace

static_assert(static_cast<int>(PngFilter::Paeth) == 4, "PngFilter values must be the PNG filter type bytes");

PngRowFilter::PngRowFilter(PngFilter filter, int bytesPerPixel, std::size_t rowBytes)
    : filter_(filter),
      bytesPerPixel_(bytesPerPixel),
      rowBytes_(rowBytes),
      zeroRow_(rowBytes, 0),
      candidate_(filter == PngFilter::Adaptive ? rowBytes + 1 : 0) {}

void PngRowFilter::apply(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
  if (!above) above = zeroRow_.data();
  if (filter_ != PngFilter::Adaptive) {
    filterAs(static_cast<Type>(filter_), row, above, out);
    return;
  }
  std::uint64_t bestCost = UINT64_MAX;
  for (Type type : {kNone, kSub, kUp, kAverage, kPaeth}) {
    filterAs(type, row, above, candidate_.data());
    std::uint64_t cost = residualCost(candidate_.data() + 1, rowBytes_);
    if (cost < bestCost) {
      bestCost = cost;
      std::memcpy(out, candidate_.data(), rowBytes_ + 1);
    }
  }
}

void PngRowFilter::filterAs(Type type, const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) const {
  out[0] = type;
  std::uint8_t* residual = out + 1;
  const std::size_t n = rowBytes_;
  const std::size_t bpp = static_cast<std::size_t>(bytesPerPixel_);
  // The first pixel has no left neighbour: its left and upper-left count as zero.
  switch (type) {
    case kNone: std::memcpy(residual, row, n); break;
    case kSub:
      std::memcpy(residual, row, bpp);
      for (std::size_t i = bpp; i < n; ++i) residual[i] = static_cast<std::uint8_t>(row[i] - row[i - bpp]);
      break;
    case kUp:
      for (std::size_t i = 0; i < n; ++i) residual[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      break;
    case kAverage:
      for (std::size_t i = 0; i < bpp; ++i) residual[i] = static_cast<std::uint8_t>(row[i] - (above[i] >> 1));
      for (std::size_t i = bpp; i < n; ++i)
        residual[i] = static_cast<std::uint8_t>(row[i] - ((row[i - bpp] + above[i]) >> 1));
      break;
    case kPaeth:
      for (std::size_t i = 0; i < bpp; ++i) residual[i] = static_cast<std::uint8_t>(row[i] - above[i]);
      for (std::size_t i = bpp; i < n; ++i)
        residual[i] = static_cast<std::uint8_t>(row[i] - paethPredictor(row[i - bpp], above[i], above[i - bpp]));
      break;
  }
}

}  // namespace engine

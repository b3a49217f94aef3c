// Compiled once per SIMD target by Highway; the exported entry points pick the
// best target at run time. Every target computes the same bytes and costs.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/assets/png_row_filter.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <array>
#include <cstdlib>

#include "engine/assets/png_row_filter.h"

// Shared by every target, so compiled once although the file is included once per target.
#ifndef VISTORA_PNG_ROW_FILTER_SHARED
#define VISTORA_PNG_ROW_FILTER_SHARED
namespace engine::png_filter {

enum Type : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };
using Costs = std::array<std::uint64_t, 5>;

// Residuals read as signed bytes; small magnitudes deflate best.
inline std::uint64_t residualCost(std::uint8_t residual) { return residual < 128 ? residual : 256 - residual; }

// The predictor of each type from the left, upper and upper-left bytes.
inline std::uint8_t predict(int type, int left, int up, int upLeft) {
  switch (type) {
    case kSub: return static_cast<std::uint8_t>(left);
    case kUp: return static_cast<std::uint8_t>(up);
    case kAverage: return static_cast<std::uint8_t>((left + up) >> 1);
    case kPaeth: {
      int p = left + up - upLeft;
      int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
      if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(left);
      return static_cast<std::uint8_t>(pb <= pc ? up : upLeft);
    }
    default: return 0;
  }
}

// Bytes [begin, end) one at a time: the first pixel (its left and upper-left
// count as zero), the tails, and targets without vectors.
struct OneByOne {
  const std::uint8_t* row;
  const std::uint8_t* above;
  std::size_t bpp;

  std::uint8_t residual(int type, std::size_t i) const {
    const int left = i >= bpp ? row[i - bpp] : 0, upLeft = i >= bpp ? above[i - bpp] : 0;
    return static_cast<std::uint8_t>(row[i] - predict(type, left, above[i], upLeft));
  }
  void filter(int type, std::size_t begin, std::size_t end, std::uint8_t* out) const {
    for (std::size_t i = begin; i < end; ++i) out[i] = residual(type, i);
  }
  void addCosts(std::size_t begin, std::size_t end, Costs& costs) const {
    for (std::size_t i = begin; i < end; ++i)
      for (int type = kNone; type <= kPaeth; ++type) costs[type] += residualCost(residual(type, i));
  }
};

}  // namespace engine::png_filter
#endif

HWY_BEFORE_NAMESPACE();
namespace engine::png_filter::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET == HWY_SCALAR
void FilterAs(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp,
              std::uint8_t* out) {
  OneByOne{row, above, bpp}.filter(type, 0, n, out);
}

void AddCosts(const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp, Costs& costs) {
  OneByOne{row, above, bpp}.addCosts(0, n, costs);
}
#else
using D = hn::ScalableTag<std::uint8_t>;
using V = hn::Vec<D>;

V absDiff(V x, V y) { return hn::Or(hn::SaturatedSub(x, y), hn::SaturatedSub(y, x)); }
hn::Mask<D> atMost(V x, V y) { return hn::Eq(hn::Min(x, y), x); }

// Paeth's choice in bytes: pa = |up - upLeft|, pb = |left - upLeft|, and pc,
// |(up - upLeft) + (left - upLeft)|, is their sum when both differences have the
// same sign, else the difference of the two; a saturated sum still compares
// the same, as pa and pb are at most 255.
V paeth(D d, V left, V up, V upLeft) {
  const V pa = absDiff(up, upLeft), pb = absDiff(left, upLeft);
  const V upNotBelow = hn::VecFromMask(d, hn::Eq(hn::Max(up, upLeft), up));
  const V leftNotBelow = hn::VecFromMask(d, hn::Eq(hn::Max(left, upLeft), left));
  const auto sameSign = hn::MaskFromVec(hn::Not(hn::Xor(upNotBelow, leftNotBelow)));
  const V pc = hn::IfThenElse(sameSign, hn::SaturatedAdd(pa, pb), absDiff(pa, pb));
  const auto useLeft = hn::And(atMost(pa, pb), atMost(pa, pc));
  return hn::IfThenElse(useLeft, left, hn::IfThenElse(atMost(pb, pc), up, upLeft));
}

V average(V left, V up) {
  // Rounded down, as PNG's average is: the shared bits plus half the others.
  return hn::Add(hn::And(left, up), hn::ShiftRight<1>(hn::Xor(left, up)));
}

V residual(D d, int type, V raw, V left, V up, V upLeft) {
  switch (type) {
    case kSub: return hn::Sub(raw, left);
    case kUp: return hn::Sub(raw, up);
    case kAverage: return hn::Sub(raw, average(left, up));
    case kPaeth: return hn::Sub(raw, paeth(d, left, up, upLeft));
    default: return raw;
  }
}

auto costOf(D d, V residual) {
  const hn::RebindToSigned<D> signedBytes;
  return hn::SumsOf8(hn::BitCast(d, hn::Abs(hn::BitCast(signedBytes, residual))));
}

// The vector part covers [bpp, end) in whole vectors; the rest goes one by one.
std::size_t vectorEnd(D d, std::size_t n, std::size_t bpp) {
  const std::size_t lanes = hn::Lanes(d);
  return n < bpp + lanes ? bpp : bpp + (n - bpp) / lanes * lanes;
}

void FilterAs(int type, const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp,
              std::uint8_t* out) {
  const D d;
  const OneByOne oneByOne{row, above, bpp};
  const std::size_t end = vectorEnd(d, n, bpp);
  oneByOne.filter(type, 0, std::min(bpp, n), out);
  for (std::size_t i = bpp; i < end; i += hn::Lanes(d)) {
    const V raw = hn::LoadU(d, row + i), left = hn::LoadU(d, row + i - bpp);
    const V up = hn::LoadU(d, above + i), upLeft = hn::LoadU(d, above + i - bpp);
    hn::StoreU(residual(d, type, raw, left, up, upLeft), d, out + i);
  }
  oneByOne.filter(type, std::max(end, std::min(bpp, n)), n, out);
}

void AddCosts(const std::uint8_t* row, const std::uint8_t* above, std::size_t n, std::size_t bpp, Costs& costs) {
  const D d;
  const OneByOne oneByOne{row, above, bpp};
  const std::size_t end = vectorEnd(d, n, bpp);
  oneByOne.addCosts(0, std::min(bpp, n), costs);
  const hn::Repartition<std::uint64_t, D> d64;
  auto none = hn::Zero(d64), sub = none, up = none, avg = none, pae = none;
  for (std::size_t i = bpp; i < end; i += hn::Lanes(d)) {
    const V raw = hn::LoadU(d, row + i), left = hn::LoadU(d, row + i - bpp);
    const V above0 = hn::LoadU(d, above + i), upLeft = hn::LoadU(d, above + i - bpp);
    none = hn::Add(none, costOf(d, raw));
    sub = hn::Add(sub, costOf(d, hn::Sub(raw, left)));
    up = hn::Add(up, costOf(d, hn::Sub(raw, above0)));
    avg = hn::Add(avg, costOf(d, hn::Sub(raw, average(left, above0))));
    pae = hn::Add(pae, costOf(d, hn::Sub(raw, paeth(d, left, above0, upLeft))));
  }
  costs[kNone] += hn::GetLane(hn::SumOfLanes(d64, none));
  costs[kSub] += hn::GetLane(hn::SumOfLanes(d64, sub));
  costs[kUp] += hn::GetLane(hn::SumOfLanes(d64, up));
  costs[kAverage] += hn::GetLane(hn::SumOfLanes(d64, avg));
  costs[kPaeth] += hn::GetLane(hn::SumOfLanes(d64, pae));
  oneByOne.addCosts(std::max(end, std::min(bpp, n)), n, costs);
}
#endif

}  // namespace engine::png_filter::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {

namespace png_filter {
HWY_EXPORT(FilterAs);
HWY_EXPORT(AddCosts);
}  // namespace png_filter

static_assert(static_cast<int>(PngFilter::Paeth) == png_filter::kPaeth,
              "PngFilter values must be the PNG filter type bytes");

PngRowFilter::PngRowFilter(PngFilter filter, int bytesPerPixel, std::size_t rowBytes)
    : filter_(filter), bytesPerPixel_(bytesPerPixel), rowBytes_(rowBytes), zeroRow_(rowBytes, 0) {}

void PngRowFilter::apply(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) {
  if (!above) above = zeroRow_.data();
  const auto bpp = static_cast<std::size_t>(bytesPerPixel_);
  int type = static_cast<int>(filter_);
  if (filter_ == PngFilter::Adaptive) {
    png_filter::Costs costs{};
    HWY_DYNAMIC_DISPATCH(png_filter::AddCosts)(row, above, rowBytes_, bpp, costs);
    // The first of the cheapest, as libpng picks.
    type = static_cast<int>(std::min_element(costs.begin(), costs.end()) - costs.begin());
  }
  out[0] = static_cast<std::uint8_t>(type);
  HWY_DYNAMIC_DISPATCH(png_filter::FilterAs)(type, row, above, rowBytes_, bpp, out + 1);
}

}  // namespace engine
#endif

// Compiled once per SIMD target by Highway; the CPU's best one is picked at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/grading/grade_kernel.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <cstring>

#include "engine/grading/grade_kernel.h"
#include "engine/grading/packed_lut.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<std::int32_t>;
using V = hn::Vec<D>;

constexpr int kFraction = PackedLut::kFractionBits;
constexpr int kBits = PackedLut::kChannelBits;
// Weights sum to 1 << kFraction and 1.0 is 4 x 255 in the table, so the
// weighted sum over 4 << kFraction is the 8-bit result.
constexpr int kResultShift = kFraction + 2;

struct GridConstants {
  GridConstants(D d, const PackedLut& lut)
      : scaleR(hn::Set(d, lut.mapping()[0].scale)),
        scaleG(hn::Set(d, lut.mapping()[1].scale)),
        scaleB(hn::Set(d, lut.mapping()[2].scale)),
        offsetR(hn::Set(d, lut.mapping()[0].offset)),
        offsetG(hn::Set(d, lut.mapping()[1].offset)),
        offsetB(hn::Set(d, lut.mapping()[2].offset)),
        limit(hn::Set(d, lut.positionLimit())),
        stepG(hn::Set(d, lut.size())),
        stepB(hn::Set(d, lut.size() * lut.size())),
        farCorner(hn::Set(d, 1 + lut.size() + lut.size() * lut.size())) {}
  V scaleR, scaleG, scaleB, offsetR, offsetG, offsetB, limit, stepG, stepB, farCorner;
};

// A channel's grid position in 1/65536 cells.
HWY_INLINE V gridPosition(D d, V value, V scale, V offset, V limit) {
  return hn::Min(hn::Max(hn::Add(hn::Mul(value, scale), offset), hn::Zero(d)), limit);
}

// The tetrahedron's four corners (packed entries) and their weights.
struct Tetrahedron {
  V c0, c1, c2, c3;
  V w0, w1, w2, w3;
};

// The weighted sum of the channel at bit `kShift` of the packed corners, as 8 bits.
template <int kShift>
HWY_INLINE V weightedChannel(D d, const Tetrahedron& t) {
  const V mask = hn::Set(d, (1 << kBits) - 1);
  const auto channel = [&](V packed) { return hn::And(hn::ShiftRight<kShift>(packed), mask); };
  const V rounding = hn::Set(d, 1 << (kResultShift - 1));
  const V sum = hn::Add(hn::Add(hn::Mul(t.w0, channel(t.c0)), hn::Mul(t.w1, channel(t.c1))),
                        hn::Add(hn::Mul(t.w2, channel(t.c2)), hn::Add(hn::Mul(t.w3, channel(t.c3)), rounding)));
  return hn::ShiftRight<kResultShift>(sum);
}

HWY_INLINE V gradePixels(D d, V pixels, const GridConstants& k, const std::uint32_t* table) {
  const V byte = hn::Set(d, 0xff);
  const V posR = gridPosition(d, hn::And(pixels, byte), k.scaleR, k.offsetR, k.limit);
  const V posG = gridPosition(d, hn::And(hn::ShiftRight<8>(pixels), byte), k.scaleG, k.offsetG, k.limit);
  const V posB = gridPosition(d, hn::And(hn::ShiftRight<16>(pixels), byte), k.scaleB, k.offsetB, k.limit);
  const V fractionMask = hn::Set(d, (1 << kFraction) - 1);
  const V fr = hn::And(posR, fractionMask), fg = hn::And(posG, fractionMask), fb = hn::And(posB, fractionMask);
  const V base = hn::Add(hn::Add(hn::ShiftRight<kFraction>(posR), hn::Mul(hn::ShiftRight<kFraction>(posG), k.stepG)),
                         hn::Mul(hn::ShiftRight<kFraction>(posB), k.stepB));

  // The tetrahedron runs from the base corner along the channel with the
  // largest fraction, then the middle one, to the far corner. Ties go to the
  // first largest and the last smallest channel, which are never the same.
  const auto gOverR = hn::Gt(fg, fr), bOverR = hn::Gt(fb, fr), bOverG = hn::Gt(fb, fg);
  const V stepR = hn::Set(d, 1);
  const V largestStep = hn::IfThenElse(hn::Or(gOverR, bOverR), hn::IfThenElse(bOverG, k.stepB, k.stepG), stepR);
  const V smallestStep = hn::IfThenElse(hn::Or(bOverR, bOverG), hn::IfThenElse(gOverR, stepR, k.stepG), k.stepB);
  const V largest = hn::Max(hn::Max(fr, fg), fb), smallest = hn::Min(hn::Min(fr, fg), fb);
  const V middle = hn::Sub(hn::Sub(hn::Add(hn::Add(fr, fg), fb), largest), smallest);

  const hn::RebindToUnsigned<D> du;
  const auto entry = [&](V index) { return hn::BitCast(d, hn::GatherIndex(du, table, index)); };
  const V far = hn::Add(base, k.farCorner);
  Tetrahedron t;
  t.c0 = entry(base);
  t.c1 = entry(hn::Add(base, largestStep));
  t.c2 = entry(hn::Sub(far, smallestStep));
  t.c3 = entry(far);
  t.w0 = hn::Sub(hn::Set(d, 1 << kFraction), largest);
  t.w1 = hn::Sub(largest, middle);
  t.w2 = hn::Sub(middle, smallest);
  t.w3 = smallest;

  const V red = weightedChannel<0>(d, t);
  const V green = weightedChannel<kBits>(d, t);
  const V blue = weightedChannel<2 * kBits>(d, t);
  const V alpha = hn::And(pixels, hn::Set(d, static_cast<std::int32_t>(0xff000000u)));
  return hn::Or(hn::Or(alpha, red), hn::Or(hn::ShiftLeft<8>(green), hn::ShiftLeft<16>(blue)));
}

}  // namespace

void GradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
  const D d;
  // Pixels load as whole 32-bit lanes, which every target (the scalar one too) has.
  const hn::RebindToUnsigned<D> du;
  const auto* source = reinterpret_cast<const std::uint32_t*>(in);
  auto* target = reinterpret_cast<std::uint32_t*>(out);
  const GridConstants constants(d, lut);
  const std::uint32_t* table = lut.entries();
  const int lanes = static_cast<int>(hn::Lanes(d));
  int x = 0;
  for (; x + lanes <= width; x += lanes) {
    const V graded = gradePixels(d, hn::BitCast(d, hn::LoadU(du, source + x)), constants, table);
    hn::StoreU(hn::BitCast(du, graded), du, target + x);
  }
  if (x < width) {
    // The last few pixels go through a whole vector's worth of scratch.
    HWY_ALIGN std::uint32_t scratch[HWY_MAX_BYTES / 4] = {};
    const std::size_t bytes = 4 * static_cast<std::size_t>(width - x);
    std::memcpy(scratch, source + x, bytes);
    const V graded = gradePixels(d, hn::BitCast(d, hn::Load(du, scratch)), constants, table);
    hn::Store(hn::BitCast(du, graded), du, scratch);
    std::memcpy(target + x, scratch, bytes);
  }
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {

HWY_EXPORT(GradeRow);

void gradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
  HWY_DYNAMIC_DISPATCH(GradeRow)(lut, in, out, width);
}

}  // namespace engine
#endif

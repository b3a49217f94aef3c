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
using D16 = hn::Repartition<std::int16_t, D>;
using V16 = hn::Vec<D16>;

constexpr int kLanes16PerPair = PackedLut::kPairLanes;
constexpr int kMaxLanes = HWY_MAX_BYTES / 4;

// Per-LUT values, broadcast once per row.
struct GridConstants {
  GridConstants(D d, const PackedLut& lut)
      : scale{hn::Set(d, lut.mapping()[0].scale), hn::Set(d, lut.mapping()[1].scale),
              hn::Set(d, lut.mapping()[2].scale)},
        offset{hn::Set(d, lut.mapping()[0].offset), hn::Set(d, lut.mapping()[1].offset),
               hn::Set(d, lut.mapping()[2].offset)},
        limit(hn::Set(d, lut.positionLimit())),
        stepG(hn::Set(d, lut.size())),
        stepB(hn::Set(d, lut.size() * lut.size())),
        table(hn::Set(d, lut.size() * lut.size() * lut.size())) {}
  V scale[3], offset[3], limit, stepG, stepB, table;
};

// Where a group of pixels reads its two pairs, and their weights, each pair's
// two weights in one lane (the first in the low half).
struct GroupPlan {
  V pairA, pairB;        // in int16 lanes from the table start
  V weightsA, weightsB;  // base and far corner; the two middle corners
};

struct ChannelPlace {
  V cell, fraction;  // fraction in 1/255 of a cell
};

HWY_INLINE ChannelPlace place(D d, V value, V scale, V offset, V limit) {
  const V position = hn::Min(hn::Max(hn::ShiftRight<8>(hn::Add(hn::Mul(value, scale), offset)), hn::Zero(d)), limit);
  // position / 255, exact for positions below 65535.
  const V cell = hn::ShiftRight<16>(hn::Mul(hn::Add(position, hn::Set(d, 1)), hn::Set(d, 257)));
  return {cell, hn::Sub(position, hn::Mul(cell, hn::Set(d, 255)))};
}

HWY_INLINE GroupPlan plan(D d, V pixels, const GridConstants& k) {
  const V byte = hn::Set(d, 0xff);
  const ChannelPlace r = place(d, hn::And(pixels, byte), k.scale[0], k.offset[0], k.limit);
  const ChannelPlace g = place(d, hn::And(hn::ShiftRight<8>(pixels), byte), k.scale[1], k.offset[1], k.limit);
  const ChannelPlace b = place(d, hn::And(hn::ShiftRight<16>(pixels), byte), k.scale[2], k.offset[2], k.limit);
  const V base = hn::Add(hn::Add(r.cell, hn::Mul(g.cell, k.stepG)), hn::Mul(b.cell, k.stepB));

  // Ties go to the first largest and the last smallest channel, which are
  // then never the same one.
  const V fr = r.fraction, fg = g.fraction, fb = b.fraction;
  const auto gOverR = hn::Gt(fg, fr), bOverR = hn::Gt(fb, fr), bOverG = hn::Gt(fb, fg);
  const V stepR = hn::Set(d, 1);
  const V largestStep = hn::IfThenElse(hn::Or(gOverR, bOverR), hn::IfThenElse(bOverG, k.stepB, k.stepG), stepR);
  const V smallestStep = hn::IfThenElse(hn::Or(bOverR, bOverG), hn::IfThenElse(gOverR, stepR, k.stepG), k.stepB);
  const V middleStep = hn::Sub(hn::Sub(hn::Add(hn::Add(stepR, k.stepG), k.stepB), largestStep), smallestStep);
  const V middleTable = hn::IfThenElse(hn::Eq(middleStep, stepR), k.table,
                                       hn::IfThenElse(hn::Eq(middleStep, k.stepG), hn::Add(k.table, k.table),
                                                      hn::Mul(k.table, hn::Set(d, 3))));

  const V largest = hn::Max(hn::Max(fr, fg), fb), smallest = hn::Min(hn::Min(fr, fg), fb);
  const V middle = hn::Sub(hn::Sub(hn::Add(hn::Add(fr, fg), fb), largest), smallest);
  const V w0 = hn::Sub(hn::Set(d, 255), largest), w1 = hn::Sub(largest, middle), w2 = hn::Sub(middle, smallest);
  GroupPlan p;
  p.pairA = hn::ShiftLeft<3>(base);
  p.pairB = hn::ShiftLeft<3>(hn::Add(hn::Add(base, largestStep), middleTable));
  p.weightsA = hn::Or(w0, hn::ShiftLeft<16>(smallest));
  p.weightsB = hn::Or(w1, hn::ShiftLeft<16>(w2));
  return p;
}

// The pairs of one pixel per 128-bit block: block j holds pixel 4 * j + k.
HWY_INLINE V16 loadPairs(D16 d16, const std::int16_t* table, const std::uint32_t* index, int k) {
#if HWY_MAX_BYTES == 16
  (void)d16;
  return hn::LoadU(d16, table + index[k]);
#elif HWY_MAX_BYTES == 32
  const hn::Half<D16> half;
  return hn::Combine(d16, hn::LoadU(half, table + index[4 + k]), hn::LoadU(half, table + index[k]));
#else
  HWY_ALIGN std::int16_t blocks[HWY_MAX_BYTES / 2];
  const int blockCount = static_cast<int>(hn::Lanes(d16)) / kLanes16PerPair;
  for (int j = 0; j < blockCount; ++j)
    std::memcpy(blocks + kLanes16PerPair * j, table + index[4 * j + k], kLanes16PerPair * sizeof(std::int16_t));
  return hn::Load(d16, blocks);
#endif
}

// The graded RGB of pixels 4 * j + k, as bytes 4k..4k+2 of each block.
template <int k>
HWY_INLINE V gradeOnePerBlock(D d, const GroupPlan& p, const std::int16_t* table, const std::uint32_t* indexA,
                              const std::uint32_t* indexB) {
  const D16 d16;
  const V16 pairA = loadPairs(d16, table, indexA, k), pairB = loadPairs(d16, table, indexB, k);
  V odd = hn::Zero(d);
  V sum = hn::ReorderWidenMulAccumulate(d, pairA, hn::BitCast(d16, hn::Broadcast<k>(p.weightsA)),
                                        hn::Set(d, 1 << (PackedLut::kValueBits - 1)), odd);
  sum = hn::ReorderWidenMulAccumulate(d, pairB, hn::BitCast(d16, hn::Broadcast<k>(p.weightsB)), sum, odd);
  // Weights sum to 255, so the sum over 1.0 is the 8-bit result.
  const V rgb = hn::ShiftRight<PackedLut::kValueBits>(hn::RearrangeToOddPlusEven(sum, odd));
  constexpr std::uint8_t x = 0x80;  // a zero byte
  alignas(16) static constexpr std::uint8_t kPlace[4][16] = {
      {0, 4, 8, x, x, x, x, x, x, x, x, x, x, x, x, x},
      {x, x, x, x, 0, 4, 8, x, x, x, x, x, x, x, x, x},
      {x, x, x, x, x, x, x, x, 0, 4, 8, x, x, x, x, x},
      {x, x, x, x, x, x, x, x, x, x, x, x, 0, 4, 8, x}};
  const hn::Repartition<std::uint8_t, D> d8;
  return hn::BitCast(d, hn::TableLookupBytesOr0(hn::BitCast(d8, rgb), hn::LoadDup128(d8, kPlace[k])));
}

HWY_INLINE V gradePixels(D d, V pixels, const GridConstants& k, const std::int16_t* table) {
  const GroupPlan p = plan(d, pixels, k);
  const hn::RebindToUnsigned<D> du;
  HWY_ALIGN std::uint32_t indexA[kMaxLanes], indexB[kMaxLanes];
  hn::Store(hn::BitCast(du, p.pairA), du, indexA);
  hn::Store(hn::BitCast(du, p.pairB), du, indexB);
  const V rgb = hn::Or(hn::Or(gradeOnePerBlock<0>(d, p, table, indexA, indexB),
                              gradeOnePerBlock<1>(d, p, table, indexA, indexB)),
                       hn::Or(gradeOnePerBlock<2>(d, p, table, indexA, indexB),
                              gradeOnePerBlock<3>(d, p, table, indexA, indexB)));
  return hn::Or(rgb, hn::And(pixels, hn::Set(d, static_cast<std::int32_t>(0xff000000u))));
}

}  // namespace

void GradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
  const D d;
  // Pixels load as whole 32-bit lanes.
  const hn::RebindToUnsigned<D> du;
  const auto* source = reinterpret_cast<const std::uint32_t*>(in);
  auto* target = reinterpret_cast<std::uint32_t*>(out);
  const GridConstants constants(d, lut);
  const std::int16_t* table = lut.pairs();
  const int lanes = static_cast<int>(hn::Lanes(d));
  int x = 0;
  for (; x + lanes <= width; x += lanes) {
    const V graded = gradePixels(d, hn::BitCast(d, hn::LoadU(du, source + x)), constants, table);
    hn::StoreU(hn::BitCast(du, graded), du, target + x);
  }
  if (x < width) {
    // The last few pixels go through a whole vector's worth of scratch.
    HWY_ALIGN std::uint32_t scratch[kMaxLanes] = {};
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

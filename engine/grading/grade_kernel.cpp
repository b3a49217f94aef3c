// The tetrahedral grade, compiled once per SIMD target by Highway; the CPU's
// best one is picked at run time. A group of pixels (one vector of 32-bit
// lanes) is planned in SIMD: grid cell, fractions, which tetrahedron, the two
// table pairs to read and the four weights. Then each pixel's two pairs are
// read and weighed with multiply-adds, one pixel per 128-bit block, and the
// results are moved into place with byte shuffles.
//
// The kernel keeps vectors in small structs, which scalable vectors (SVE,
// RVV) cannot be; on ARM NEON does the work. Vectors stop at 256 bits: on
// AVX-512 CPUs (Zen 4 measured) 512-bit vectors graded 1.3x slower than AVX2,
// as each needs three block inserts, and 256-bit ones under AVX3 only tie
// with AVX2, so the AVX3 targets are left out and the dispatcher takes AVX2.
#ifndef HWY_DISABLED_TARGETS
#define HWY_DISABLED_TARGETS (HWY_SVE | HWY_SVE2 | HWY_SVE_256 | HWY_SVE2_128 | HWY_RVV | HWY_AVX3 | HWY_AVX3_DL)
#endif
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/grading/grade_kernel.cpp"
#include "engine/grading/grade_kernel.h"

#include <cstring>

#include "engine/grading/packed_lut.h"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace engine {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;
constexpr int kMaxLanes = 8;  // 256 bits
using D = hn::CappedTag<std::int32_t, kMaxLanes>;
using V = hn::Vec<D>;
using D16 = hn::Repartition<std::int16_t, D>;
using V16 = hn::Vec<D16>;
using DU16 = hn::Repartition<std::uint16_t, D>;

constexpr int kPairLanes = PackedLut::kPairLanes;

// Per-LUT values, broadcast once per row.
struct GridConstants {
  GridConstants(D d, const PackedLut& lut)
      : scale{hn::Set(d, lut.mapping()[0].scale), hn::Set(d, lut.mapping()[1].scale),
              hn::Set(d, lut.mapping()[2].scale)},
        offset{hn::Set(d, lut.mapping()[0].offset), hn::Set(d, lut.mapping()[1].offset),
               hn::Set(d, lut.mapping()[2].offset)},
        limit(hn::Set(d, lut.positionLimit())),
        cells(hn::Set(DU16(), static_cast<std::uint16_t>(lut.size() - 1))),
        stepG(hn::Set(d, lut.size())),
        stepB(hn::Set(d, lut.size() * lut.size())),
        pairTable(hn::Set(d, lut.size() * lut.size() * lut.size())),
        redBlueSteps(hn::Set(d, 1 | lut.size() * lut.size() << 16)),
        greenStep(hn::Set(d, lut.size())) {}  // alpha's half weighs 0
  V scale[3], offset[3], limit;
  hn::Vec<DU16> cells;
  V stepG, stepB, pairTable;  // pairTable: the size of one pair table
  V redBlueSteps, greenStep;  // per 16-bit half, to weigh cells into a grid index
};

// Grid positions in 1/255 of a cell, two channels per lane, one in each
// 16-bit half: red and blue, then green (with alpha's, unused, above it).
struct Positions {
  V redBlue, green;
};

// The unit domain maps a value to value * (size - 1): at most 64 * 255, so
// both halves multiply at once without carrying into each other.
HWY_INLINE Positions unitDomainPositions(D d, V pixels, const GridConstants& k) {
  const DU16 du16;
  const V evenBytes = hn::Set(d, 0x00ff00ff);
  const auto times = [&](V pair) { return hn::BitCast(d, hn::Mul(hn::BitCast(du16, pair), k.cells)); };
  return {times(hn::And(pixels, evenBytes)), times(hn::And(hn::ShiftRight<8>(pixels), evenBytes))};
}

HWY_INLINE Positions domainPositions(D d, V pixels, const GridConstants& k) {
  const V byte = hn::Set(d, 0xff);
  const auto position = [&](V value, int c) {
    const V scaled = hn::ShiftRight<8>(hn::Add(hn::Mul(value, k.scale[c]), k.offset[c]));
    return hn::Min(hn::Max(scaled, hn::Zero(d)), k.limit);
  };
  const V red = position(hn::And(pixels, byte), 0), green = position(hn::And(hn::ShiftRight<8>(pixels), byte), 1);
  const V blue = position(hn::And(hn::ShiftRight<16>(pixels), byte), 2);
  return {hn::Or(red, hn::ShiftLeft<16>(blue)), green};
}

// Per lane, the sum of the products of the 16-bit halves of a and b and of c and e.
HWY_INLINE V pairwiseMulAdd(D d, V a, V b, V c, V e) {
  const D16 d16;
  V odd = hn::Zero(d);
  const V even = hn::ReorderWidenMulAccumulate(d, hn::BitCast(d16, a), hn::BitCast(d16, b), hn::Zero(d), odd);
  return hn::RearrangeToOddPlusEven(
      hn::ReorderWidenMulAccumulate(d, hn::BitCast(d16, c), hn::BitCast(d16, e), even, odd), odd);
}

// Where a group of pixels reads its two pairs, and their weights, each pair's
// two weights in one lane (the first in the low half).
struct GroupPlan {
  V pairA, pairB;        // in int16 lanes from the table start
  V weightsA, weightsB;  // base and far corner; the two middle corners
};

HWY_INLINE GroupPlan plan(D d, Positions positions, const GridConstants& k) {
  // Per 16-bit half: cell = position / 255 (exact below 65535), fraction =
  // position - 255 * cell.
  const DU16 du16;
  const auto cellOf = [&](V position) {
    return hn::BitCast(d, hn::MulHigh(hn::Add(hn::BitCast(du16, position), hn::Set(du16, 1)), hn::Set(du16, 257)));
  };
  const auto fractionOf = [&](V position, V cell) {
    return hn::BitCast(d, hn::Sub(hn::BitCast(du16, position), hn::Mul(hn::BitCast(du16, cell), hn::Set(du16, 255))));
  };
  const V redBlueCells = cellOf(positions.redBlue), greenCells = cellOf(positions.green);
  const V redBlueFractions = fractionOf(positions.redBlue, redBlueCells);
  const V low = hn::Set(d, 0xffff);
  const V base = pairwiseMulAdd(d, redBlueCells, k.redBlueSteps, greenCells, k.greenStep);
  const V fr = hn::And(redBlueFractions, low), fb = hn::ShiftRight<16>(redBlueFractions);
  const V fg = hn::And(fractionOf(positions.green, greenCells), low);

  // Ties go to the first largest and the last smallest channel, which are
  // then never the same one.
  const auto gOverR = hn::Gt(fg, fr), bOverR = hn::Gt(fb, fr), bOverG = hn::Gt(fb, fg);
  const V stepR = hn::Set(d, 1);
  const V largestStep = hn::IfThenElse(hn::Or(gOverR, bOverR), hn::IfThenElse(bOverG, k.stepB, k.stepG), stepR);
  const V smallestStep = hn::IfThenElse(hn::Or(bOverR, bOverG), hn::IfThenElse(gOverR, stepR, k.stepG), k.stepB);
  const V middleStep = hn::Sub(hn::Sub(hn::Add(hn::Add(stepR, k.stepG), k.stepB), largestStep), smallestStep);
  // The middle corners' pairs are in the table of the middle channel's step.
  const V middleTable = hn::IfThenElse(hn::Eq(middleStep, stepR), k.pairTable,
                                       hn::IfThenElse(hn::Eq(middleStep, k.stepG), hn::Add(k.pairTable, k.pairTable),
                                                      hn::Mul(k.pairTable, hn::Set(d, 3))));

  const V largest = hn::Max(hn::Max(fr, fg), fb), smallest = hn::Min(hn::Min(fr, fg), fb);
  const V middle = hn::Sub(hn::Sub(hn::Add(hn::Add(fr, fg), fb), largest), smallest);
  // Weights in quarter steps, 1020 in all: the weighted sum over 1.0 then
  // ends on a byte boundary, and the result is picked without a shift.
  const V w0 = hn::Sub(hn::Set(d, 255), largest), w1 = hn::Sub(largest, middle), w2 = hn::Sub(middle, smallest);
  return {hn::ShiftLeft<3>(base), hn::ShiftLeft<3>(hn::Add(hn::Add(base, largestStep), middleTable)),
          hn::ShiftLeft<2>(hn::Or(w0, hn::ShiftLeft<16>(smallest))),
          hn::ShiftLeft<2>(hn::Or(w1, hn::ShiftLeft<16>(w2)))};
}

// The pairs of one pixel per 128-bit block: block j holds pixel 4 * j + k.
// Blocks are inserted straight from the table: a wide load of a stack buffer
// filled by narrow stores could not be forwarded and would stall.
HWY_INLINE V16 loadPairs(D16 d16, const std::int16_t* table, const volatile std::uint32_t* index, int k) {
#if HWY_MAX_BYTES == 16
  (void)d16;
  return hn::LoadU(d16, table + index[k]);
#else
  const hn::Half<D16> half;
  return hn::Combine(d16, hn::LoadU(half, table + index[4 + k]), hn::LoadU(half, table + index[k]));
#endif
}

// The graded RGB of pixels 4 * j + k, as bytes 4k..4k+2 of each block.
template <int k>
HWY_INLINE V gradeOnePerBlock(D d, const GroupPlan& p, const std::int16_t* table, const volatile std::uint32_t* indexA,
                              const volatile std::uint32_t* indexB) {
  const D16 d16;
  const V pairA = hn::BitCast(d, loadPairs(d16, table, indexA, k));
  const V pairB = hn::BitCast(d, loadPairs(d16, table, indexB, k));
  // The weights sum to 4 * 255 and the table's 1.0 is 1 << kValueBits, so
  // byte 2 of the weighted sum is the 8-bit result (rounded by the table's bias).
  static_assert(PackedLut::kValueBits + 2 == 16);
  const V sum = pairwiseMulAdd(d, pairA, hn::Broadcast<k>(p.weightsA), pairB, hn::Broadcast<k>(p.weightsB));
  constexpr std::uint8_t x = 0x80;  // a zero byte
  alignas(16) static constexpr std::uint8_t kPlace[4][16] = {{2, 6, 10, x, x, x, x, x, x, x, x, x, x, x, x, x},
                                                             {x, x, x, x, 2, 6, 10, x, x, x, x, x, x, x, x, x},
                                                             {x, x, x, x, x, x, x, x, 2, 6, 10, x, x, x, x, x},
                                                             {x, x, x, x, x, x, x, x, x, x, x, x, 2, 6, 10, x}};
  const hn::Repartition<std::uint8_t, D> d8;
  return hn::BitCast(d, hn::TableLookupBytesOr0(hn::BitCast(d8, sum), hn::LoadDup128(d8, kPlace[k])));
}

template <bool kUnitDomain>
HWY_INLINE V gradePixels(D d, V pixels, const GridConstants& k, const std::int16_t* table) {
  const GroupPlan p = plan(d, kUnitDomain ? unitDomainPositions(d, pixels, k) : domainPositions(d, pixels, k), k);
  const hn::RebindToUnsigned<D> du;
  HWY_ALIGN std::uint32_t indexA[kMaxLanes], indexB[kMaxLanes];
  hn::Store(hn::BitCast(du, p.pairA), du, indexA);
  hn::Store(hn::BitCast(du, p.pairB), du, indexB);
  // Read back through memory: on x86 loads are cheaper than the lane
  // extracts a compiler would otherwise make of them.
  const volatile std::uint32_t* a = indexA;
  const volatile std::uint32_t* b = indexB;
  const V rgb = hn::Or(hn::Or(gradeOnePerBlock<0>(d, p, table, a, b), gradeOnePerBlock<1>(d, p, table, a, b)),
                       hn::Or(gradeOnePerBlock<2>(d, p, table, a, b), gradeOnePerBlock<3>(d, p, table, a, b)));
  return hn::Or(rgb, hn::And(pixels, hn::Set(d, static_cast<std::int32_t>(0xff000000u))));
}

template <bool kUnitDomain>
void gradeRowWith(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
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
    const V graded = gradePixels<kUnitDomain>(d, hn::BitCast(d, hn::LoadU(du, source + x)), constants, table);
    hn::StoreU(hn::BitCast(du, graded), du, target + x);
  }
  if (x < width) {
    // The last few pixels go through a whole vector's worth of scratch.
    HWY_ALIGN std::uint32_t scratch[kMaxLanes] = {};
    const std::size_t bytes = 4 * static_cast<std::size_t>(width - x);
    std::memcpy(scratch, source + x, bytes);
    const V graded = gradePixels<kUnitDomain>(d, hn::BitCast(d, hn::Load(du, scratch)), constants, table);
    hn::Store(hn::BitCast(du, graded), du, scratch);
    std::memcpy(target + x, scratch, bytes);
  }
}

}  // namespace

const char* GradeTargetName() { return hwy::TargetName(HWY_TARGET); }

void GradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
  if (lut.unitDomain())
    gradeRowWith<true>(lut, in, out, width);
  else
    gradeRowWith<false>(lut, in, out, width);
}

}  // namespace HWY_NAMESPACE
}  // namespace engine
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {

HWY_EXPORT(GradeRow);
HWY_EXPORT(GradeTargetName);

const char* gradeTargetName() { return HWY_DYNAMIC_DISPATCH(GradeTargetName)(); }

std::vector<std::int64_t> gradeTargets() { return hwy::SupportedAndGeneratedTargets(); }

void gradeRow(const PackedLut& lut, const std::uint8_t* in, std::uint8_t* out, int width) {
  HWY_DYNAMIC_DISPATCH(GradeRow)(lut, in, out, width);
}

}  // namespace engine
#endif

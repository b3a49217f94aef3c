// Compiled once per SIMD target by Highway; the exported entry points pick
// the best target at run time.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes the file named here again for each further target, so the path must
// keep naming this very file.
#define HWY_TARGET_INCLUDE "engine/render/sample_ops.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>

#include "engine/render/pixel_ops.h"
#include "engine/render/sample_ops.h"

// Code using vector operations must stay between this and HWY_AFTER_NAMESPACE, which bracket the
// functions with the target's compiler settings.
HWY_BEFORE_NAMESPACE();
namespace engine::raster::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<std::uint32_t>;
using V32 = hn::Vec<D32>;
using VI32 = hn::Vec<hn::RebindToSigned<D32>>;

// Positions of the first hn::Lanes(di) pixels.
HWY_INLINE VI32 firstPositions(hn::RebindToSigned<D32> di, std::int32_t position, std::int32_t step) {
  // From position 0x8000 with step 0x10000 the lanes hold 0.5, 1.5, 2.5 and so on, in texels.
  return hn::Add(hn::Set(di, position), hn::Mul(hn::Iota(di, 0), hn::Set(di, step)));
}

// A position's fraction, its top 8 bits: the weight of the next texel.
HWY_INLINE V32 fractionOf(D32 d, VI32 position) {
  // The mask also strips the whole-texel and sign bits: 0x28000, or 2.5 texels, gives 0x80, a
  // weight of one half.
  return hn::And(hn::BitCast(d, hn::ShiftRight<8>(position)), hn::Set(d, 0xFFu));
}

// The texels are read as whole 32-bit pixels.
HWY_INLINE const std::uint32_t* pixelsOf(const std::uint8_t* texels) {
  return reinterpret_cast<const std::uint32_t*>(texels);
}

// pixel::lerpLanes on the R, B and the G, A channel pairs of packed pixels:
// two 16-bit lanes per 32-bit word, each at most 255 * 256, so the products
// never carry into the neighbouring lane.
HWY_INLINE V32 lerpPixels(D32 d, V32 a, V32 b, V32 weight) {
  // `half` adds 128 to both channels so the shift by 8 rounds to nearest. Even then a lane reaches
  // at most 65408, still within 16 bits.
  const V32 pairs = hn::Set(d, 0x00FF00FFu), half = hn::Set(d, 0x00800080u);
  // The two weights sum to 256. With weight 64, channels 100 and 200 give (100 * 192 + 200 * 64 +
  // 128) >> 8 = 125.
  const V32 keep = hn::Sub(hn::Set(d, 256), weight);
  const auto mix = [&](V32 x, V32 y) {
    // The shift moves low bits of the upper channel into the lower one's spare byte; the final
    // mask removes them.
    return hn::And(hn::ShiftRight<8>(hn::Add(hn::Add(hn::Mul(x, keep), hn::Mul(y, weight)), half)), pairs);
  };
  const V32 redBlue = mix(hn::And(a, pairs), hn::And(b, pairs));
  // Green and alpha move down into the positions the mask keeps, then back up when the pairs are
  // joined.
  const V32 greenAlpha = mix(hn::And(hn::ShiftRight<8>(a), pairs), hn::And(hn::ShiftRight<8>(b), pairs));
  return hn::Or(redBlue, hn::ShiftLeft<8>(greenAlpha));
}

// Reads exactly the two texels each pixel needs, so it works for any step and right up to the
// row's end, where lerpPermuted's full loads would not fit.
HWY_INLINE void lerpGathered(D32 d, std::uint8_t* out, const std::uint32_t* pixels, VI32 positions) {
  const VI32 column = hn::ShiftRight<16>(positions);
  const V32 weight = fractionOf(d, positions);
  const V32 left = hn::GatherIndex(d, pixels, column), right = hn::GatherIndex(d, pixels + 1, column);
  hn::StoreU(lerpPixels(d, left, right, weight), d, reinterpret_cast<std::uint32_t*>(out));
}

// When a step is at most one texel, a vector's pixels read at most as many
// texels in a row as it has lanes, each with its right neighbour, from
// `base` on: two loads and two lane permutes instead of two gathers.
HWY_INLINE void lerpPermuted(D32 d, std::uint8_t* out, const std::uint32_t* pixels, VI32 positions, std::int32_t base) {
  const hn::RebindToSigned<D32> di;
  // Lane indices must stay in 0..lanes - 1. That holds because `base` is the leftmost column and
  // the caller limits the step to one texel.
  const auto index = hn::IndicesFromVec(d, hn::Sub(hn::ShiftRight<16>(positions), hn::Set(di, base)));
  const V32 weight = fractionOf(d, positions);
  const V32 left = hn::TableLookupLanes(hn::LoadU(d, pixels + base), index);
  const V32 right = hn::TableLookupLanes(hn::LoadU(d, pixels + base + 1), index);
  hn::StoreU(lerpPixels(d, left, right, weight), d, reinterpret_cast<std::uint32_t*>(out));
}

// Whole vectors come first, then one overlapping vector for the remainder; runs shorter than a
// vector go pixel by pixel. All three paths must round alike, or the bytes would depend on the
// CPU's vector width.
void LerpAcross(std::uint8_t* out, const std::uint8_t* texels, int available, std::int32_t position, std::int32_t step,
                int count) {
  const D32 d;
  const hn::RebindToSigned<D32> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const std::uint32_t* pixels = pixelsOf(texels);
  const bool permutable = step <= 0x10000 && step >= -0x10000;
  VI32 positions = firstPositions(di, position, step);
  const VI32 advance = hn::Set(di, step * lanes);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    // With a negative step the last lane is leftmost: from 5.0 texels, four lanes at -0.5 end at
    // 3.5, so `base` is 3.
    const std::int32_t at = position + i * step, base = std::min(at, at + (lanes - 1) * step) >> 16;
    // The second load ends at texel base + lanes, which must exist: with 8 lanes and base 3 the
    // row needs at least 12 texels. Otherwise gathers take over.
    if (permutable && base + lanes < available)
      lerpPermuted(d, out + i * 4, pixels, positions, base);
    else
      lerpGathered(d, out + i * 4, pixels, positions);
    positions = hn::Add(positions, advance);
  }
  if (i < count && count >= lanes) {  // the ragged end as one more vector over the last pixels
    // With 10 pixels and 4 lanes this covers pixels 6 to 9, rewriting 6 and 7 with the same
    // values. Its positions are computed afresh because `positions` already stands at pixel 8.
    lerpGathered(d, out + (count - lanes) * 4, pixels, firstPositions(di, position + (count - lanes) * step, step));
    i = count;
  }
  // Only runs shorter than one vector still have pixels left here.
  for (std::int32_t at = position + i * step; i < count; ++i, at += step) {
    const std::uint8_t* pair = texels + (at >> 16) * 4;
    pixel::store(out + i * 4, pixel::narrow(pixel::lerpLanes(pixel::widen(pixel::load(pair)),
                                                             pixel::widen(pixel::load(pair + 4)), (at >> 8) & 0xFF)));
  }
}

// The shift drops the fraction, so a caller wanting the nearest texel adds half a texel to
// `position` first, as NearestRowSource does. No right neighbour is read, so the row's last texel
// may be sampled.
void PickAcross(std::uint8_t* out, const std::uint8_t* texels, std::int32_t position, std::int32_t step, int count) {
  const D32 d;
  const hn::RebindToSigned<D32> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const std::uint32_t* pixels = pixelsOf(texels);
  VI32 positions = firstPositions(di, position, step);
  const VI32 advance = hn::Set(di, step * lanes);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    hn::StoreU(hn::GatherIndex(d, pixels, hn::ShiftRight<16>(positions)), d,
               reinterpret_cast<std::uint32_t*>(out + i * 4));
    positions = hn::Add(positions, advance);
  }
  if (i < count && count >= lanes) {  // the ragged end as one more vector over the last pixels
    const VI32 last = firstPositions(di, position + (count - lanes) * step, step);
    hn::StoreU(hn::GatherIndex(d, pixels, hn::ShiftRight<16>(last)), d,
               reinterpret_cast<std::uint32_t*>(out + (count - lanes) * 4));
    i = count;
  }
  for (std::int32_t at = position + i * step; i < count; ++i, at += step)
    pixel::store(out + i * 4, pixel::load(texels + (at >> 16) * 4));
}

// The texel index of each sample.
HWY_INLINE VI32 texelIndex(hn::RebindToSigned<D32> di, VI32 x, VI32 y, std::int32_t rowTexels) {
  // Fractions are dropped before the multiplication: (2.5, 3.25) with 100 texels per row gives
  // 302. The index must fit 32 bits, which AffineSource::fill checks for each piece.
  return hn::Add(hn::Mul(hn::ShiftRight<16>(y), hn::Set(di, rowTexels)), hn::ShiftRight<16>(x));
}

// Gathers four texels per sample and blends three times. Each blend rounds, so vector and scalar
// code must both go down first, then across, to give the same bytes.
void LerpAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count) {
  const D32 d;
  const hn::RebindToSigned<D32> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  // Vector indices count whole pixels while the scalar loop below uses bytes, so `stride` must be
  // a multiple of 4 for both to agree.
  const auto rowTexels = static_cast<std::int32_t>(stride / 4);
  const std::uint32_t* upper = pixelsOf(texels);
  // Starting one row further down lets the same index reach the lower neighbours.
  const std::uint32_t* lower = upper + rowTexels;
  VI32 xs = firstPositions(di, x, stepX), ys = firstPositions(di, y, stepY);
  const VI32 advanceX = hn::Set(di, stepX * lanes), advanceY = hn::Set(di, stepY * lanes);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    const VI32 index = texelIndex(di, xs, ys, rowTexels);
    const V32 down = fractionOf(d, ys), across = fractionOf(d, xs);
    const V32 left = lerpPixels(d, hn::GatherIndex(d, upper, index), hn::GatherIndex(d, lower, index), down);
    const V32 right = lerpPixels(d, hn::GatherIndex(d, upper + 1, index), hn::GatherIndex(d, lower + 1, index), down);
    hn::StoreU(lerpPixels(d, left, right, across), d, reinterpret_cast<std::uint32_t*>(out + i * 4));
    xs = hn::Add(xs, advanceX);
    ys = hn::Add(ys, advanceY);
  }
  using namespace pixel;
  // Finishes what the vectors left, 4 of 20 pixels with 8 lanes, with positions recomputed from
  // the start.
  for (std::int32_t ax = x + i * stepX, ay = y + i * stepY; i < count; ++i, ax += stepX, ay += stepY) {
    const std::uint8_t* at = texels + (ay >> 16) * stride + (ax >> 16) * 4;
    const std::uint32_t weight = (ay >> 8) & 0xFF;
    const std::uint64_t l = lerpLanes(widen(load(at)), widen(load(at + stride)), weight);
    const std::uint64_t r = lerpLanes(widen(load(at + 4)), widen(load(at + stride + 4)), weight);
    store(out + i * 4, narrow(lerpLanes(l, r, (ax >> 8) & 0xFF)));
  }
}

// Walks the line as LerpAlong does but needs a single gather per vector, since neither neighbours
// nor fractions matter.
void PickAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count) {
  const D32 d;
  const hn::RebindToSigned<D32> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const auto rowTexels = static_cast<std::int32_t>(stride / 4);
  VI32 xs = firstPositions(di, x, stepX), ys = firstPositions(di, y, stepY);
  const VI32 advanceX = hn::Set(di, stepX * lanes), advanceY = hn::Set(di, stepY * lanes);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    hn::StoreU(hn::GatherIndex(d, pixelsOf(texels), texelIndex(di, xs, ys, rowTexels)), d,
               reinterpret_cast<std::uint32_t*>(out + i * 4));
    xs = hn::Add(xs, advanceX);
    ys = hn::Add(ys, advanceY);
  }
  for (std::int32_t ax = x + i * stepX, ay = y + i * stepY; i < count; ++i, ax += stepX, ay += stepY)
    pixel::store(out + i * 4, pixel::load(texels + (ay >> 16) * stride + (ax >> 16) * 4));
}

void MirrorAcross(std::uint8_t* out, const std::uint8_t* first, int count) {
  const D32 d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    // Loads the block that ends at the next texel to emit. With 4 lanes the first load covers
    // first - 3 to `first`, and Reverse puts `first` in front. Nothing left of the last texel
    // wanted is read.
    const V32 texels = hn::LoadU(d, pixelsOf(first - std::ptrdiff_t{i + lanes - 1} * 4));
    hn::StoreU(hn::Reverse(d, texels), d, reinterpret_cast<std::uint32_t*>(out + i * 4));
  }
  for (; i < count; ++i) pixel::store(out + i * 4, pixel::load(first - std::ptrdiff_t{i} * 4));
}

}  // namespace engine::raster::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::raster {

// Builds a table of the per-target versions, from which HWY_DYNAMIC_DISPATCH picks one for the
// running CPU.
HWY_EXPORT(LerpAcross);
HWY_EXPORT(PickAcross);
HWY_EXPORT(MirrorAcross);
HWY_EXPORT(LerpAlong);
HWY_EXPORT(PickAlong);

void lerpAcross(std::uint8_t* out, const std::uint8_t* texels, int available, std::int32_t position, std::int32_t step,
                int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(LerpAcross)(out, texels, available, position, step, count);
}

void pickAcross(std::uint8_t* out, const std::uint8_t* texels, std::int32_t position, std::int32_t step, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(PickAcross)(out, texels, position, step, count);
}

void lerpAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(LerpAlong)(out, texels, stride, x, y, stepX, stepY, count);
}

// AffineSource::fill chooses between this and lerpAlong in one conditional expression, so their
// signatures must stay identical.
void pickAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(PickAlong)(out, texels, stride, x, y, stepX, stepY, count);
}

// A count of zero or less reads and writes nothing.
void mirrorAcross(std::uint8_t* out, const std::uint8_t* first, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(MirrorAcross)(out, first, count);
}

}  // namespace engine::raster
#endif

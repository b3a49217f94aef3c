// Compiled once per SIMD target by Highway; the exported entry points pick
// the best target at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/sample_ops.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>

#include "engine/render/pixel_ops.h"
#include "engine/render/sample_ops.h"

HWY_BEFORE_NAMESPACE();
namespace engine::raster::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D32 = hn::ScalableTag<std::uint32_t>;
using V32 = hn::Vec<D32>;
using VI32 = hn::Vec<hn::RebindToSigned<D32>>;

// Positions of the first hn::Lanes(di) pixels.
HWY_INLINE VI32 firstPositions(hn::RebindToSigned<D32> di, std::int32_t position, std::int32_t step) {
  return hn::Add(hn::Set(di, position), hn::Mul(hn::Iota(di, 0), hn::Set(di, step)));
}

// The texels are read as whole 32-bit pixels.
HWY_INLINE const std::uint32_t* pixelsOf(const std::uint8_t* texels) {
  return reinterpret_cast<const std::uint32_t*>(texels);
}

// pixel::lerpLanes on the R, B and the G, A channel pairs of packed pixels:
// two 16-bit lanes per 32-bit word, each at most 255 * 256, so the products
// never carry into the neighbouring lane.
HWY_INLINE V32 lerpPixels(D32 d, V32 a, V32 b, V32 weight) {
  const V32 pairs = hn::Set(d, 0x00FF00FFu), half = hn::Set(d, 0x00800080u);
  const V32 keep = hn::Sub(hn::Set(d, 256), weight);
  const auto mix = [&](V32 x, V32 y) {
    return hn::And(hn::ShiftRight<8>(hn::Add(hn::Add(hn::Mul(x, keep), hn::Mul(y, weight)), half)), pairs);
  };
  const V32 redBlue = mix(hn::And(a, pairs), hn::And(b, pairs));
  const V32 greenAlpha = mix(hn::And(hn::ShiftRight<8>(a), pairs), hn::And(hn::ShiftRight<8>(b), pairs));
  return hn::Or(redBlue, hn::ShiftLeft<8>(greenAlpha));
}

HWY_INLINE void lerpGathered(D32 d, std::uint8_t* out, const std::uint32_t* pixels, VI32 positions) {
  const VI32 column = hn::ShiftRight<16>(positions);
  const V32 weight = hn::And(hn::BitCast(d, hn::ShiftRight<8>(positions)), hn::Set(d, 0xFFu));
  const V32 left = hn::GatherIndex(d, pixels, column), right = hn::GatherIndex(d, pixels + 1, column);
  hn::StoreU(lerpPixels(d, left, right, weight), d, reinterpret_cast<std::uint32_t*>(out));
}

// When a step is at most one texel, a vector's pixels read at most as many
// texels in a row as it has lanes, each with its right neighbour, from
// `base` on: two loads and two lane permutes instead of two gathers.
HWY_INLINE void lerpPermuted(D32 d, std::uint8_t* out, const std::uint32_t* pixels, VI32 positions,
                             std::int32_t base) {
  const hn::RebindToSigned<D32> di;
  const auto index = hn::IndicesFromVec(d, hn::Sub(hn::ShiftRight<16>(positions), hn::Set(di, base)));
  const V32 weight = hn::And(hn::BitCast(d, hn::ShiftRight<8>(positions)), hn::Set(d, 0xFFu));
  const V32 left = hn::TableLookupLanes(hn::LoadU(d, pixels + base), index);
  const V32 right = hn::TableLookupLanes(hn::LoadU(d, pixels + base + 1), index);
  hn::StoreU(lerpPixels(d, left, right, weight), d, reinterpret_cast<std::uint32_t*>(out));
}

void LerpAcross(std::uint8_t* out, const std::uint8_t* texels, int available, std::int32_t position,
                std::int32_t step, int count) {
  const D32 d;
  const hn::RebindToSigned<D32> di;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const std::uint32_t* pixels = pixelsOf(texels);
  const bool permutable = step <= 0x10000 && step >= -0x10000;
  VI32 positions = firstPositions(di, position, step);
  const VI32 advance = hn::Set(di, step * lanes);
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    const std::int32_t at = position + i * step, base = std::min(at, at + (lanes - 1) * step) >> 16;
    if (permutable && base + lanes < available)
      lerpPermuted(d, out + i * 4, pixels, positions, base);
    else
      lerpGathered(d, out + i * 4, pixels, positions);
    positions = hn::Add(positions, advance);
  }
  if (i < count && count >= lanes) {  // the ragged end as one more vector over the last pixels
    lerpGathered(d, out + (count - lanes) * 4, pixels, firstPositions(di, position + (count - lanes) * step, step));
    i = count;
  }
  for (std::int32_t at = position + i * step; i < count; ++i, at += step) {
    const std::uint8_t* pair = texels + (at >> 16) * 4;
    pixel::store(out + i * 4, pixel::narrow(pixel::lerpLanes(pixel::widen(pixel::load(pair)),
                                                             pixel::widen(pixel::load(pair + 4)), (at >> 8) & 0xFF)));
  }
}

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

void MirrorAcross(std::uint8_t* out, const std::uint8_t* first, int count) {
  const D32 d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int i = 0;
  for (; i + lanes <= count; i += lanes) {
    const V32 texels = hn::LoadU(d, pixelsOf(first - std::ptrdiff_t{i + lanes - 1} * 4));
    hn::StoreU(hn::Reverse(d, texels), d, reinterpret_cast<std::uint32_t*>(out + i * 4));
  }
  for (; i < count; ++i) pixel::store(out + i * 4, pixel::load(first - std::ptrdiff_t{i} * 4));
}

}  // namespace engine::raster::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::raster {

HWY_EXPORT(LerpAcross);
HWY_EXPORT(PickAcross);
HWY_EXPORT(MirrorAcross);

void lerpAcross(std::uint8_t* out, const std::uint8_t* texels, int available, std::int32_t position, std::int32_t step,
                int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(LerpAcross)(out, texels, available, position, step, count);
}

void pickAcross(std::uint8_t* out, const std::uint8_t* texels, std::int32_t position, std::int32_t step, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(PickAcross)(out, texels, position, step, count);
}

void mirrorAcross(std::uint8_t* out, const std::uint8_t* first, int count) {
  if (count > 0) HWY_DYNAMIC_DISPATCH(MirrorAcross)(out, first, count);
}

}  // namespace engine::raster
#endif

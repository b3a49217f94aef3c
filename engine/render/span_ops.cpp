// Compiled once per SIMD target by Highway; the one exported entry point
// picks the best target at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/render/span_ops.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <cstring>

#include "engine/render/pixel_ops.h"
#include "engine/render/span_ops.h"

HWY_BEFORE_NAMESPACE();
namespace engine::raster::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

std::uint32_t blendPixel(BlendMode blend, std::uint32_t s, std::uint32_t t) {
  switch (blend) {
    case BlendMode::Opaque: return s;
    case BlendMode::Alpha: return pixel::over(s, t);
    case BlendMode::Additive: return pixel::add(s, t);
  }
  return t;
}

template <BlendMode Blend, bool Tinted>
void combineOneByOne(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint) {
  for (int i = 0; i < count; ++i) {
    std::uint32_t s = pixel::load(source + i * 4);
    if constexpr (Tinted) s = pixel::modulate(s, tint);
    pixel::store(target + i * 4, blendPixel(Blend, s, pixel::load(target + i * 4)));
  }
}

#if HWY_TARGET == HWY_SCALAR
template <BlendMode Blend, bool Tinted>
void combineWith(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint) {
  combineOneByOne<Blend, Tinted>(target, source, count, tint);
}
#else
using D16 = hn::ScalableTag<std::uint16_t>;
using D8 = hn::Rebind<std::uint8_t, D16>;  // as many bytes as D16 has lanes
using V16 = hn::Vec<D16>;

// Each pixel spreads over four u16 lanes in R, G, B, A order.
V16 channelPattern(D16 d, std::uint16_t r, std::uint16_t g, std::uint16_t b, std::uint16_t a) {
  HWY_ALIGN_MAX std::uint16_t lanes[HWY_MAX_BYTES / 2];
  const std::uint16_t channel[4] = {r, g, b, a};
  for (std::size_t i = 0; i < hn::Lanes(d); ++i) lanes[i] = channel[i % 4];
  return hn::Load(d, lanes);
}

// Byte indices that copy each pixel's alpha into all of its lanes, for
// TableLookupBytes (which looks up within each 128-bit block).
hn::Vec<hn::Repartition<std::uint8_t, D16>> alphaIndices(D16) {
  const hn::Repartition<std::uint8_t, D16> bytes;
  HWY_ALIGN_MAX std::uint8_t index[HWY_MAX_BYTES];
  for (std::size_t i = 0; i < hn::Lanes(bytes); ++i) index[i] = static_cast<std::uint8_t>((i % 16) / 8 * 8 + 6 + i % 2);
  return hn::Load(bytes, index);
}

// x / 255 rounded to nearest, for x up to 255 * 255.
HWY_INLINE V16 divide255(D16 d, V16 x) {
  const V16 t = hn::Add(x, hn::Set(d, 128));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

// The same formulas as pixel::over and pixel::add, a few pixels at a time.
// `colour` is 0xFFFF in the colour lanes, `alphaOnly` in the alpha lanes.
// (Plain parameters: sizeless vectors such as SVE's cannot be struct members.)
template <BlendMode Blend, class VIndex>
HWY_INLINE V16 blendLanes(D16 d, V16 s, V16 t, V16 colour, V16 alphaOnly, VIndex alphaIndex) {
  if constexpr (Blend == BlendMode::Opaque) {
    return s;
  } else {
    const hn::Repartition<std::uint8_t, D16> bytes;
    const V16 full = hn::Set(d, 255);
    const V16 a = hn::BitCast(d, hn::TableLookupBytes(hn::BitCast(bytes, s), alphaIndex));
    if constexpr (Blend == BlendMode::Alpha) {
      const V16 solid = hn::Or(hn::And(s, colour), hn::And(alphaOnly, full));
      return divide255(d, hn::Add(hn::Mul(solid, a), hn::Mul(t, hn::Sub(full, a))));
    } else {
      const V16 weights = hn::Or(hn::And(s, colour), hn::And(hn::Sub(full, t), alphaOnly));
      return hn::Min(hn::Add(t, divide255(d, hn::Mul(weights, a))), full);
    }
  }
}

template <BlendMode Blend, bool Tinted>
void combineWith(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint) {
  const D16 d;
  const D8 d8;
  const hn::RebindToSigned<D16> signedLanes;  // lanes hold 0..255, so demoting from signed is exact
  const int step = static_cast<int>(hn::Lanes(d) / 4);
  const V16 tintLanes = channelPattern(d, tint & 0xFF, tint >> 8 & 0xFF, tint >> 16 & 0xFF, tint >> 24);
  const V16 colour = channelPattern(d, 0xFFFF, 0xFFFF, 0xFFFF, 0), alphaOnly = channelPattern(d, 0, 0, 0, 0xFFFF);
  const auto alphaIndex = alphaIndices(d);
  int i = 0;
  for (; i + step <= count; i += step) {
    V16 s = hn::PromoteTo(d, hn::LoadU(d8, source + i * 4));
    if constexpr (Tinted) s = divide255(d, hn::Mul(s, tintLanes));
    const V16 t = hn::PromoteTo(d, hn::LoadU(d8, target + i * 4));
    const V16 blended = blendLanes<Blend>(d, s, t, colour, alphaOnly, alphaIndex);
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedLanes, blended)), d8, target + i * 4);
  }
  combineOneByOne<Blend, Tinted>(target + i * 4, source + i * 4, count - i, tint);
}
#endif

#if HWY_TARGET != HWY_SCALAR
// One colour over `count` pixels: its share, colour x alpha, is the same for
// every pixel, so only the target's share is worked out per pixel (the sums
// and rounding of blendLanes).
void FillOver(std::uint8_t* target, int count, std::uint32_t color) {
  const D16 d;
  const D8 d8;
  const hn::RebindToSigned<D16> signedLanes;
  const int step = static_cast<int>(hn::Lanes(d) / 4);
  const std::uint16_t a = static_cast<std::uint16_t>(color >> 24);
  const V16 share = hn::Mul(channelPattern(d, color & 0xFF, color >> 8 & 0xFF, color >> 16 & 0xFF, 255), hn::Set(d, a));
  const V16 keep = hn::Set(d, static_cast<std::uint16_t>(255 - a));
  int i = 0;
  for (; i + step <= count; i += step) {
    const V16 t = hn::PromoteTo(d, hn::LoadU(d8, target + i * 4));
    const V16 blended = divide255(d, hn::Add(share, hn::Mul(t, keep)));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedLanes, blended)), d8, target + i * 4);
  }
  for (; i < count; ++i) pixel::store(target + i * 4, pixel::over(color, pixel::load(target + i * 4)));
}
#else
void FillOver(std::uint8_t* target, int count, std::uint32_t color) {
  for (int i = 0; i < count; ++i) pixel::store(target + i * 4, pixel::over(color, pixel::load(target + i * 4)));
}
#endif

template <BlendMode Blend>
void combineIn(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint) {
  if (tint == 0xFFFFFFFFu)
    combineWith<Blend, false>(target, source, count, tint);
  else
    combineWith<Blend, true>(target, source, count, tint);
}

void CombineSpan(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint, BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque: return combineIn<BlendMode::Opaque>(target, source, count, tint);
    case BlendMode::Alpha: return combineIn<BlendMode::Alpha>(target, source, count, tint);
    case BlendMode::Additive: return combineIn<BlendMode::Additive>(target, source, count, tint);
  }
}

#if HWY_TARGET != HWY_SCALAR
HWY_INLINE void lerpBytes(D16 d, std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, V16 keep,
                          V16 take) {
  const D8 d8;
  const hn::RebindToSigned<D16> signedLanes;
  const V16 a = hn::PromoteTo(d, hn::LoadU(d8, upper)), b = hn::PromoteTo(d, hn::LoadU(d8, lower));
  const V16 mixed = hn::ShiftRight<8>(hn::Add(hn::Add(hn::Mul(a, keep), hn::Mul(b, take)), hn::Set(d, 128)));
  hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedLanes, mixed)), d8, out);
}
#endif

void LerpRows(std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, int pixels,
              std::uint32_t weight) {
  const int bytes = pixels * 4;
  int i = 0;
#if HWY_TARGET != HWY_SCALAR
  const D16 d;
  const V16 keep = hn::Set(d, static_cast<std::uint16_t>(256 - weight)),
            take = hn::Set(d, static_cast<std::uint16_t>(weight));
  const int step = static_cast<int>(hn::Lanes(d));
  for (; i + step <= bytes; i += step) lerpBytes(d, out + i, upper + i, lower + i, keep, take);
  // The ragged end as one more vector over the last bytes: rewriting some
  // with the same values is harmless, as `out` is neither row.
  if (i < bytes && bytes >= step) {
    i = bytes - step;
    lerpBytes(d, out + i, upper + i, lower + i, keep, take);
    i = bytes;
  }
#endif
  for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((upper[i] * (256 - weight) + lower[i] * weight + 128) >> 8);
}

const char* TargetName() { return hwy::TargetName(HWY_TARGET); }

}  // namespace engine::raster::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::raster {

HWY_EXPORT(CombineSpan);
HWY_EXPORT(LerpRows);
HWY_EXPORT(FillOver);
HWY_EXPORT(TargetName);

const char* rasterTargetName() { return HWY_DYNAMIC_DISPATCH(TargetName)(); }

void combineSpan(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint, BlendMode blend) {
  if (count <= 0) return;
  if (blend == BlendMode::Opaque && tint == 0xFFFFFFFFu) {
    std::memmove(target, source, std::size_t(count) * 4);
    return;
  }
  HWY_DYNAMIC_DISPATCH(CombineSpan)(target, source, count, tint, blend);
}

void fillOver(std::uint8_t* target, int count, std::uint32_t color) {
  if (count <= 0 || color >> 24 == 0) return;
  HWY_DYNAMIC_DISPATCH(FillOver)(target, count, color);
}

void lerpRows(std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, int pixels,
              std::uint32_t weight) {
  if (pixels <= 0) return;
  if (weight == 0) {
    std::memmove(out, upper, std::size_t(pixels) * 4);
    return;
  }
  HWY_DYNAMIC_DISPATCH(LerpRows)(out, upper, lower, pixels, weight);
}

}  // namespace engine::raster
#endif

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

// Every lane of a pixel set to that pixel's alpha.
V16 alphaOfEachPixel(D16 d, V16 v) {
  const hn::Repartition<std::uint8_t, D16> bytes;
  HWY_ALIGN_MAX std::uint8_t index[HWY_MAX_BYTES];
  for (std::size_t i = 0; i < hn::Lanes(bytes); ++i) index[i] = static_cast<std::uint8_t>((i % 16) / 8 * 8 + 6 + i % 2);
  return hn::BitCast(d, hn::TableLookupBytes(hn::BitCast(bytes, v), hn::Load(bytes, index)));
}

// x / 255 rounded to nearest, for x up to 255 * 255.
HWY_INLINE V16 divide255(D16 d, V16 x) {
  const V16 t = hn::Add(x, hn::Set(d, 128));
  return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
}

struct Constants {
  V16 tint, colour, alphaOnly, full, opaqueAlpha;
  explicit Constants(D16 d, std::uint32_t packedTint)
      : tint(channelPattern(d, packedTint & 0xFF, packedTint >> 8 & 0xFF, packedTint >> 16 & 0xFF, packedTint >> 24)),
        colour(channelPattern(d, 0xFFFF, 0xFFFF, 0xFFFF, 0)),
        alphaOnly(channelPattern(d, 0, 0, 0, 0xFFFF)),
        full(hn::Set(d, 255)),
        opaqueAlpha(channelPattern(d, 0, 0, 0, 255)) {}
};

// The same formulas as pixel::over and pixel::add, a few pixels at a time.
template <BlendMode Blend>
HWY_INLINE V16 blendLanes(D16 d, const Constants& k, V16 s, V16 t) {
  if constexpr (Blend == BlendMode::Opaque) {
    return s;
  } else if constexpr (Blend == BlendMode::Alpha) {
    const V16 a = alphaOfEachPixel(d, s);
    const V16 solid = hn::Or(hn::And(s, k.colour), k.opaqueAlpha);
    return divide255(d, hn::Add(hn::Mul(solid, a), hn::Mul(t, hn::Sub(k.full, a))));
  } else {
    const V16 a = alphaOfEachPixel(d, s);
    const V16 weights = hn::Or(hn::And(s, k.colour), hn::And(hn::Sub(k.full, t), k.alphaOnly));
    return hn::Min(hn::Add(t, divide255(d, hn::Mul(weights, a))), k.full);
  }
}

template <BlendMode Blend, bool Tinted>
void combineWith(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint) {
  const D16 d;
  const D8 d8;
  const hn::RebindToSigned<D16> signedLanes;  // lanes hold 0..255, so demoting from signed is exact
  const int step = static_cast<int>(hn::Lanes(d) / 4);
  const Constants k(d, tint);
  int i = 0;
  for (; i + step <= count; i += step) {
    V16 s = hn::PromoteTo(d, hn::LoadU(d8, source + i * 4));
    if constexpr (Tinted) s = divide255(d, hn::Mul(s, k.tint));
    const V16 t = hn::PromoteTo(d, hn::LoadU(d8, target + i * 4));
    const V16 blended = blendLanes<Blend>(d, k, s, t);
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedLanes, blended)), d8, target + i * 4);
  }
  combineOneByOne<Blend, Tinted>(target + i * 4, source + i * 4, count - i, tint);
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

void LerpRows(std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, int pixels,
              std::uint32_t weight) {
  const int bytes = pixels * 4;
  int i = 0;
#if HWY_TARGET != HWY_SCALAR
  const D16 d;
  const D8 d8;
  const hn::RebindToSigned<D16> signedLanes;
  const V16 keep = hn::Set(d, static_cast<std::uint16_t>(256 - weight)), take = hn::Set(d, static_cast<std::uint16_t>(weight));
  const V16 half = hn::Set(d, 128);
  const int step = static_cast<int>(hn::Lanes(d));
  for (; i + step <= bytes; i += step) {
    const V16 a = hn::PromoteTo(d, hn::LoadU(d8, upper + i)), b = hn::PromoteTo(d, hn::LoadU(d8, lower + i));
    const V16 mixed = hn::ShiftRight<8>(hn::Add(hn::Add(hn::Mul(a, keep), hn::Mul(b, take)), half));
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(signedLanes, mixed)), d8, out + i);
  }
#endif
  for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((upper[i] * (256 - weight) + lower[i] * weight + 128) >> 8);
}

}  // namespace engine::raster::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine::raster {

HWY_EXPORT(CombineSpan);
HWY_EXPORT(LerpRows);

void combineSpan(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint, BlendMode blend) {
  if (count <= 0) return;
  if (blend == BlendMode::Opaque && tint == 0xFFFFFFFFu) {
    std::memmove(target, source, std::size_t(count) * 4);
    return;
  }
  HWY_DYNAMIC_DISPATCH(CombineSpan)(target, source, count, tint, blend);
}

void lerpRows(std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, int pixels, std::uint32_t weight) {
  if (pixels <= 0) return;
  if (weight == 0) {
    std::memmove(out, upper, std::size_t(pixels) * 4);
    return;
  }
  HWY_DYNAMIC_DISPATCH(LerpRows)(out, upper, lower, pixels, weight);
}

}  // namespace engine::raster
#endif

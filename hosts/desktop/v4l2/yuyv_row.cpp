// Compiled once per SIMD target by Highway; the CPU's best one is picked at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "hosts/desktop/v4l2/yuyv_row.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep
#include "hwy/highway.h"

#include <algorithm>

#include "hosts/desktop/v4l2/yuyv_row.h"

HWY_BEFORE_NAMESPACE();
namespace hosts {
namespace HWY_NAMESPACE {
namespace {

namespace hn = hwy::HWY_NAMESPACE;

// BT.601 limited range in 8.8 fixed point, the usual integer form: black (16)
// and white (235) land exactly on 0 and 255. The vector and the scalar code
// below compute the same sums, so every pixel comes out the same either way.
constexpr int kLuma = 298;
constexpr int kRedFromV = 409;
constexpr int kGreenFromU = -100;
constexpr int kGreenFromV = -208;
constexpr int kBlueFromU = 516;
constexpr int kRounding = 128;

std::uint8_t toByte(int sum) { return static_cast<std::uint8_t>(std::clamp(sum >> 8, 0, 255)); }

void pixelFromYuv(std::uint8_t* pixel, int y, int u, int v) {
  int luma = kLuma * (y - 16) + kRounding;
  pixel[0] = toByte(luma + kRedFromV * (v - 128));
  pixel[1] = toByte(luma + kGreenFromU * (u - 128) + kGreenFromV * (v - 128));
  pixel[2] = toByte(luma + kBlueFromU * (u - 128));
  pixel[3] = 255;
}

// One int32 lane per YUYV pair, as its four bytes read little-endian.
using D = hn::ScalableTag<std::int32_t>;
using V = hn::Vec<D>;

HWY_INLINE V channel(D d, V sum) { return hn::Min(hn::Max(hn::ShiftRight<8>(sum), hn::Zero(d)), hn::Set(d, 255)); }

HWY_INLINE V packedPixel(D d, V luma, V red, V green, V blue) {
  const V r = channel(d, hn::Add(luma, red));
  const V g = channel(d, hn::Add(luma, green));
  const V b = channel(d, hn::Add(luma, blue));
  return hn::Or(hn::Or(r, hn::ShiftLeft<8>(g)), hn::Or(hn::ShiftLeft<16>(b), hn::Set(d, -16777216)));  // alpha 255
}

void YuyvRowToRgba(const std::uint8_t* in, std::uint8_t* out, int width) {
  const D d;
  const hn::Repartition<std::uint32_t, D> words;
  const int lanes = static_cast<int>(hn::Lanes(d));
  const V low = hn::Set(d, 0xff);
  const V bias = hn::Set(d, 128);
  int pair = 0;
  for (; pair + lanes <= width / 2; pair += lanes) {
    const V yuyv = hn::BitCast(d, hn::LoadU(words, reinterpret_cast<const std::uint32_t*>(in) + pair));
    const V y0 = hn::And(yuyv, low);
    const V u = hn::Sub(hn::And(hn::ShiftRight<8>(yuyv), low), bias);
    const V y1 = hn::And(hn::ShiftRight<16>(yuyv), low);
    const V v = hn::Sub(hn::And(hn::ShiftRight<24>(yuyv), low), bias);

    const V red = hn::Mul(v, hn::Set(d, kRedFromV));
    const V green = hn::Add(hn::Mul(u, hn::Set(d, kGreenFromU)), hn::Mul(v, hn::Set(d, kGreenFromV)));
    const V blue = hn::Mul(u, hn::Set(d, kBlueFromU));
    const V offset = hn::Set(d, kRounding - 16 * kLuma);
    const V luma0 = hn::Add(hn::Mul(y0, hn::Set(d, kLuma)), offset);
    const V luma1 = hn::Add(hn::Mul(y1, hn::Set(d, kLuma)), offset);

    hn::StoreInterleaved2(hn::BitCast(words, packedPixel(d, luma0, red, green, blue)),
                          hn::BitCast(words, packedPixel(d, luma1, red, green, blue)), words,
                          reinterpret_cast<std::uint32_t*>(out) + 2 * pair);
  }
  for (int x = 2 * pair; x < width; ++x) {
    const std::uint8_t* yuyv = in + 4 * (x / 2);
    pixelFromYuv(out + 4 * x, yuyv[(x % 2) * 2], yuyv[1], yuyv[3]);
  }
}

}  // namespace
}  // namespace HWY_NAMESPACE
}  // namespace hosts
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace hosts {

HWY_EXPORT(YuyvRowToRgba);

void yuyvRowToRgba(const std::uint8_t* in, std::uint8_t* out, int width) {
  HWY_DYNAMIC_DISPATCH(YuyvRowToRgba)(in, out, width);
}

}  // namespace hosts
#endif

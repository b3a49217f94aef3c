#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/math.h"

// RGBA8 pixels handled as 32-bit words, and for arithmetic as four 16-bit
// lanes of a 64-bit word, with exact rounding of x / 255.
namespace engine::pixel {

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian RGBA words");

constexpr std::uint32_t kAlphaMask = 0xFF000000u;

inline std::uint32_t load(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
inline void store(std::uint8_t* p, std::uint32_t v) { std::memcpy(p, &v, 4); }

constexpr std::uint32_t pack(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
  return r | g << 8 | b << 16 | a << 24;
}

inline std::uint32_t toByte(float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); }
inline std::uint32_t pack(Color c) { return pack(toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)); }

// The four channels of a pixel spread into the 16-bit lanes of a 64-bit
// word (order R, B, G, A), so one multiply scales all of them.
constexpr std::uint64_t kWideLanes = 0x00FF00FF00FF00FFull;
constexpr std::uint64_t kWideHalf = 0x0080008000800080ull;

constexpr std::uint64_t widen(std::uint32_t p) { return (std::uint64_t{p} | std::uint64_t{p} << 24) & kWideLanes; }
constexpr std::uint32_t narrow(std::uint64_t lanes) { return static_cast<std::uint32_t>(lanes | lanes >> 24); }

// Each lane (at most 255 * 255) divided by 255, rounded to nearest.
constexpr std::uint64_t divide255Lanes(std::uint64_t lanes) {
  const std::uint64_t t = lanes + kWideHalf;
  return ((t + ((t >> 8) & kWideLanes)) >> 8) & kWideLanes;
}
constexpr std::uint32_t divide255(std::uint32_t v) {
  const std::uint32_t t = v + 128u;
  return (t + (t >> 8)) >> 8;
}

// Channel-wise product with a tint, each channel rounded.
[[gnu::always_inline]] inline std::uint32_t modulate(std::uint32_t p, std::uint32_t tint) {
  return pack(divide255((p & 0xFFu) * (tint & 0xFFu)), divide255(((p >> 8) & 0xFFu) * ((tint >> 8) & 0xFFu)),
              divide255(((p >> 16) & 0xFFu) * ((tint >> 16) & 0xFFu)), divide255((p >> 24) * (tint >> 24)));
}

// a + (b - a) * weight / 256 per lane of widened pixels, weight in 0..255.
constexpr std::uint64_t lerpLanes(std::uint64_t a, std::uint64_t b, std::uint32_t weight) {
  return ((a * (256 - weight) + b * weight + kWideHalf) >> 8) & kWideLanes;
}

// Straight alpha over: colour = src * a + dst * (1 - a), alpha = a + dstA * (1 - a).
[[gnu::always_inline]] inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 255) return src;
  if (a == 0) return dst;
  return narrow(divide255Lanes(widen(src | kAlphaMask) * a + widen(dst) * (255 - a)));
}

// Colour adds src * a (saturating); alpha composes as in `over`.
[[gnu::always_inline]] inline std::uint32_t add(std::uint32_t src, std::uint32_t dst) {
  const std::uint32_t a = src >> 24;
  if (a == 0) return dst;
  const std::uint32_t room = 255 - (dst >> 24);
  std::uint64_t sum = widen(dst) + divide255Lanes(widen((src & 0x00FFFFFFu) | room << 24) * a);
  // A lane past 255 has its bit 8 set: turn it into 255.
  sum |= ((sum >> 8) & 0x0001000100010001ull) * 0xFFu;
  return narrow(sum & kWideLanes);
}

}  // namespace engine::pixel

#pragma once
#include <cstdint>

#include "engine/render/draw_quad.h"

namespace engine::raster {

// SIMD loops over runs of RGBA8 pixels, on whatever the CPU offers; the
// bytes are the same on every CPU.

// Multiplies `count` source pixels by `tint` (packed RGBA) and blends them
// into `target`.
void combineSpan(std::uint8_t* target, const std::uint8_t* source, int count, std::uint32_t tint, BlendMode blend);

// Blends one colour (packed RGBA) over `count` target pixels, as
// combineSpan with BlendMode::Alpha and a span of that colour would.
void fillOver(std::uint8_t* target, int count, std::uint32_t color);

// Blends two texture rows channel by channel: upper + (lower - upper) *
// weight / 256, weight in 0..255. `out` overlaps neither row.
void lerpRows(std::uint8_t* out, const std::uint8_t* upper, const std::uint8_t* lower, int pixels,
              std::uint32_t weight);

// The name of the SIMD target these loops (and the row sampling) run on this
// CPU ("AVX3", "NEON"...).
const char* rasterTargetName();

}  // namespace engine::raster

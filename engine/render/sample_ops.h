#pragma once
#include <cstdint>

namespace engine::raster {

// SIMD sampling along a row of texels at a constant step, on whatever the CPU
// offers; the bytes are the same on every CPU. Position i is `position` +
// i * `step` (either sign), 16.16 fixed point in texels from `texels`, the
// first texel of the row; every texel read must lie in the row, and `out`
// must not overlap it.

// out[i]: the texel at position i and its right neighbour blended by the
// position's fraction, a + (b - a) * weight / 256 per channel with weight the
// fraction's top 8 bits (the rounding of lerpRows). The row has `available`
// texels; vectors may read any of them, not only those sampled.
void lerpAcross(std::uint8_t* out, const std::uint8_t* texels, int available, std::int32_t position, std::int32_t step,
                int count);

// out[i]: the texel at position i.
void pickAcross(std::uint8_t* out, const std::uint8_t* texels, std::int32_t position, std::int32_t step, int count);

// Sampling along any affine line: sample i is at (x + i * stepX, y + i *
// stepY), 16.16 fixed point in texels from `texels` (rows `stride` bytes
// apart); every texel read must lie inside the picture, and `out` outside it.
// Bilinear reads each sample's texel and its right, lower and lower right
// neighbours, blending down the columns first, then across (as the per-pixel
// sampler does).
void lerpAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count);
// Nearest: the texel at sample i.
void pickAlong(std::uint8_t* out, const std::uint8_t* texels, std::ptrdiff_t stride, std::int32_t x, std::int32_t y,
               std::int32_t stepX, std::int32_t stepY, int count);

// out[i]: the texel i places left of `first` (a row mirrored 1:1).
void mirrorAcross(std::uint8_t* out, const std::uint8_t* first, int count);

}  // namespace engine::raster

#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Whole RGBA8 rows at SIMD speed, for the PNG encoder.

// Whether every pixel's alpha is 255.
bool allOpaque(const std::uint8_t* rgba, std::size_t pixels);
// Drops the alpha: `pixels` RGBA pixels to packed RGB.
void packRgb(const std::uint8_t* rgba, std::size_t pixels, std::uint8_t* rgb);

}  // namespace engine

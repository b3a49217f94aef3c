#pragma once
#include <cstdint>
#include <span>

#include "engine/core/image.h"

namespace engine {

// The EXIF orientation (1-8, as EXIF numbers them) of a JPEG file, or 1 when it has
// none. Phones store pictures as the sensor saw them and record the turn here.
int exifOrientation(std::span<const std::uint8_t> jpeg);

// Turns and mirrors an image stored with `orientation` so that it shows upright.
// Orientations 5-8 swap width and height; values outside 2-8 leave it as it is.
Image orientUpright(Image image, int orientation);

}  // namespace engine

#pragma once
#include <optional>
#include <string_view>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/grading/lut3d.h"

namespace engine {

// A 3D LUT as a picture, so a look can live in a texture. The picture is a
// row of size slices, N*N wide by N high (1024x32 for 32 points): slice b,
// left to right, is the red-green plane at blue b, red growing to the right
// and green growing upwards. The same slices stacked top to bottom, N wide by
// N*N high, are read too. Values are 8-bit; alpha is 255 and ignored on read.

// A table with another domain is resampled onto the unit domain first: the
// strip has no room for one.
Image lutToStrip(const Lut3D& lut);

// nullopt, with one log line naming `name`, when the picture is neither
// layout or its size is out of range.
std::optional<Lut3D> lutFromStrip(const Image& strip, std::string_view name, Log& log);

}  // namespace engine

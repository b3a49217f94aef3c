#pragma once
#include <optional>

#include "engine/core/image.h"

namespace engine {

// The width x height rectangle whose top-left pixel is (x, y), counting rows from the
// top as Image stores them. A rectangle that is empty or not wholly inside the image is
// refused (nullopt): a silently clipped result would have another size than asked for.
std::optional<Image> crop(const Image& image, int x, int y, int width, int height);

// The same, but y counts from the bottom row, as screen and texture coordinates in the
// engine do: (0, 0) is the bottom-left pixel. The result is stored top row first like
// every Image, and refused the same way as crop.
std::optional<Image> readPixels(const Image& image, int x, int y, int width, int height);

// Mirrors top and bottom in place (e.g. a bottom-up framebuffer into Image order).
void flipVertical(Image& image);

// Bilinear resampling with pixel centres aligned, so a resize to the same size is an
// exact copy. Meant for moderate factors (previews, thumbnails from frames); an empty
// image or target size gives an empty image.
Image resizeBilinear(const Image& image, int width, int height);

}  // namespace engine

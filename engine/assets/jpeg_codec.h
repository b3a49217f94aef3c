#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/assets/image_guard.h"
#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"

namespace engine {

// A baseline or progressive JPEG as RGBA8, turned upright by its EXIF orientation.
// Bad, truncated or oversized input is refused with one log line naming `name`; so is
// a file libjpeg only warns about, rather than showing it half grey.
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                const ImageLimits& limits = kAppImageLimits);

// A baseline JPEG of `image` at `quality` (1-100, clamped), with 4:2:0 chroma as camera
// files have; alpha is dropped. Empty when the encoder fails. With a pool, strips of
// rows are encoded on its threads and joined by restart markers; the file then differs
// from a one-thread one but decodes to the same pixels, whatever the thread count.
std::vector<std::uint8_t> encodeJpeg(const Image& image, int quality, ThreadPool* pool = nullptr);

}  // namespace engine

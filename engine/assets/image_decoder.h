#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/image_guard.h"
#include "engine/core/image.h"
#include "engine/core/log.h"

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg };

// Tells the format by its leading magic bytes, never by the file name.
ImageFormat sniffImageFormat(std::span<const std::uint8_t> bytes);

// Any PNG or JPEG as RGBA8 (JPEGs upright by their EXIF orientation). Refuses empty,
// truncated, corrupt, unknown and oversized input with exactly one log line that names
// `name`, and never allocates pixels for an image over the size limits.
std::optional<Image> decodeImage(std::span<const std::uint8_t> bytes, std::string_view name, Log& log,
                                 const ImageLimits& limits = kAppImageLimits);

}  // namespace engine

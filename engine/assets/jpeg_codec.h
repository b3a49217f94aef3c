#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/core/image.h"
#include "engine/core/log.h"

namespace engine {

// A baseline or progressive JPEG as RGBA8, turned upright by its EXIF orientation.
// Bad, truncated or oversized input is refused with one log line naming `name`; so is
// a file libjpeg only warns about, rather than showing it half grey.
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes, std::string_view name, Log& log);

}  // namespace engine

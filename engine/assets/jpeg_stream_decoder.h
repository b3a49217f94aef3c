#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/assets/reduced_decode.h"
#include "engine/core/byte_source.h"

namespace engine {

// A JPEG decoded by libjpeg-turbo's DCT scaling at the working size, its bytes taken from
// `source` a chunk at a time (`start` are the ones read from it already) and its rows
// written straight into the picture. Refused as decodeJpeg refuses: truncated or corrupt
// data, too many scans, too many pixels decoded.
std::optional<ReducedImage> decodeJpegStream(ByteSource& source, std::span<const std::uint8_t> start,
                                             std::string_view name, Log& log, WorkingSize size);

}  // namespace engine

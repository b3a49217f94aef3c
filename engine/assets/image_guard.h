#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// The largest picture we agree to decode. Checking before the pixel buffer is allocated
// keeps a tiny file from asking for gigabytes. A camera or picked picture is held about
// three times over (decoded, the feed's copy, the frame), so 16 Mpx (64 MiB as RGBA8,
// 4096x4096, room for a 12 Mpx phone photo) keeps one under about 256 MB in all.
constexpr int kMaxImageSide = 16384;
constexpr std::int64_t kMaxImagePixels = std::int64_t{16} << 20;

// The size limits one decode call agrees to; callers that hold a single picture at a time
// (the command-line grade) pass larger ones.
struct ImageLimits {
  std::int64_t maxSide = kMaxImageSide;
  std::int64_t maxPixels = kMaxImagePixels;
};
inline constexpr ImageLimits kAppImageLimits{};

// Every decoder refuses bad input with exactly this one line, so logs read the same
// whatever the format: "image NAME refused: REASON".
void refuseImage(Log& log, std::string_view name, std::string_view reason);

// True when a width x height picture may be decoded; otherwise refuses it, naming the
// dimensions.
bool imageSizeAllowed(std::int64_t width, std::int64_t height, std::string_view name, Log& log,
                      const ImageLimits& limits = kAppImageLimits);

}  // namespace engine

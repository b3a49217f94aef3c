#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

// The largest picture we agree to decode. A phone photo is ~50 Mpx at most; anything
// beyond this is a hostile or broken header, and checking before the pixel buffer is
// allocated keeps a tiny file from asking for gigabytes.
constexpr int kMaxImageSide = 16384;
constexpr std::int64_t kMaxImagePixels = std::int64_t{64} << 20;  // 64 Mpx = 256 MiB as RGBA8

// Every decoder refuses bad input with exactly this one line, so logs read the same
// whatever the format: "image NAME refused: REASON".
void refuseImage(Log& log, std::string_view name, std::string_view reason);

// True when a width x height picture may be decoded; otherwise refuses it, naming the
// dimensions.
bool imageSizeAllowed(std::int64_t width, std::int64_t height, std::string_view name, Log& log);

}  // namespace engine

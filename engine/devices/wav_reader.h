#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/audio_clip.h"

namespace engine {

// Reads a WAV file's bytes: 16-bit integer or 32-bit float PCM, mono or
// stereo (mixed down to mono). Anything else is refused with one log line.
std::optional<AudioClip> readWav(std::span<const std::uint8_t> bytes, const std::string& clipName, Log& log);

}  // namespace engine

#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace tools {

// A mono 16-bit PCM WAV file of `samples` (in [-1, 1]; beyond is clipped).
std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate);

}  // namespace tools

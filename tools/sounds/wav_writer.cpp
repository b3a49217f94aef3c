/*
 * Builds a complete WAV file in memory: a 44-byte header, then the samples. Everything is appended
 * to one byte vector, so the order of the calls is the file's layout.
 */
#include "tools/sounds/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace tools {
namespace {

void appendText(std::vector<std::uint8_t>& out, std::string_view text) {
  out.insert(out.end(), text.begin(), text.end());
}

// WAV is little-endian whatever machine writes it.
void appendLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> encodeWav(std::span<const float> samples, int sampleRate) {
  constexpr int kBytesPerSample = 2;
  auto dataBytes = static_cast<std::uint32_t>(samples.size() * kBytesPerSample);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  appendText(out, "RIFF");
  // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the data.
  appendLittleEndian(out, 36 + dataBytes, 4);
  appendText(out, "WAVE");
  appendText(out, "fmt ");
  appendLittleEndian(out, 16, 4);
  appendLittleEndian(out, 1, 2);  // integer PCM
  appendLittleEndian(out, 1, 2);  // mono
  appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate), 4);
  // Bytes per second, 88200 at 44100 Hz; the next field is the bytes per sample frame.
  appendLittleEndian(out, static_cast<std::uint32_t>(sampleRate * kBytesPerSample), 4);
  appendLittleEndian(out, kBytesPerSample, 2);
  appendLittleEndian(out, 8 * kBytesPerSample, 2);
  appendText(out, "data");
  appendLittleEndian(out, dataBytes, 4);
  for (float sample : samples) {
    // Clamping comes first because a larger value would not fit 16 bits. Scaling by 32767 keeps
    // both signs symmetric: -1 becomes -32767, and 0.5 becomes 16384 after rounding.
    auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767));
    appendLittleEndian(out, static_cast<std::uint16_t>(value), 2);
  }
  return out;
}

}  // namespace tools

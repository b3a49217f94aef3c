/*
 * Turns the bytes of a WAV file into a mono clip. parse walks the chunks up to the first data
 * chunk; a fmt chunk has to come before it, because checkFormat fills in the Format by which
 * monoSamples steps through the data. Problems travel as text, with empty meaning success, and
 * readWav turns one into a log warning and no clip.
 */
#include "engine/devices/wav_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1, kFormatFloat = 3, kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kHighestRate = 384000;

// Putting numbers together byte by byte gives little-endian values whatever the host's byte order
// or the data's alignment.
std::uint16_t read16(const std::uint8_t* at) { return static_cast<std::uint16_t>(at[0] | at[1] << 8); }
std::uint32_t read32(const std::uint8_t* at) {
  return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
         static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}
float readFloat(const std::uint8_t* at) {
  std::uint32_t bits = read32(at);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  // Silence rather than noise for samples a mixer could not handle.
  return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

struct Format {
  std::uint16_t encoding = 0;
  int channels = 0;
  std::uint32_t sampleRate = 0;
  // Covers all channels together: 4 for 16-bit stereo.
  int bytesPerFrame = 0;
};

// Empty when the format is one we play, else why not.
std::string checkFormat(std::span<const std::uint8_t> chunk, Format& format) {
  if (chunk.size() < 16) return "the fmt chunk is too short";
  format.encoding = read16(&chunk[0]);
  format.channels = read16(&chunk[2]);
  format.sampleRate = read32(&chunk[4]);
  format.bytesPerFrame = read16(&chunk[12]);
  int bits = read16(&chunk[14]);
  // An extensible header keeps the real encoding at offset 24, so 26 bytes are needed. A shorter
  // chunk keeps the extensible code and is refused below.
  if (format.encoding == kFormatExtensible && chunk.size() >= 26) format.encoding = read16(&chunk[24]);

  bool pcm16 = format.encoding == kFormatPcm && bits == 16;
  bool float32 = format.encoding == kFormatFloat && bits == 32;
  if (!pcm16 && !float32)
    return "sample format " + std::to_string(format.encoding) + " with " + std::to_string(bits) +
           " bits (only 16-bit PCM and 32-bit float are read)";
  if (format.channels != 1 && format.channels != 2)
    return std::to_string(format.channels) + " channels (only mono and stereo are read)";
  if (format.sampleRate == 0 || format.sampleRate > kHighestRate)
    return "sample rate " + std::to_string(format.sampleRate);
  // monoSamples divides by this size, so it must match: 16-bit stereo needs 2 * 16 / 8 = 4. With
  // the checks above, only 2, 4 or 8 can pass, never 0.
  if (format.bytesPerFrame != format.channels * bits / 8) return "a frame size that does not fit the sample format";
  return {};
}

// Mixes each frame down to one sample.
template <typename Sample, typename ReadSample>
std::vector<Sample> monoSamples(std::span<const std::uint8_t> data, const Format& format, ReadSample readSample) {
  // Rounds down, so an incomplete last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
  std::size_t frames = data.size() / static_cast<std::size_t>(format.bytesPerFrame);
  std::size_t sampleBytes = static_cast<std::size_t>(format.bytesPerFrame / format.channels);
  std::vector<Sample> samples(frames);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::uint8_t* frame = data.data() + i * static_cast<std::size_t>(format.bytesPerFrame);
    float sum = 0;
    for (int c = 0; c < format.channels; ++c) sum += readSample(frame + static_cast<std::size_t>(c) * sampleBytes);
    // The average cannot exceed the loudest channel, so it fits the sample type; for 16-bit
    // samples the cast drops the fraction, so 3 and 4 give 3.
    samples[i] = static_cast<Sample>(sum / static_cast<float>(format.channels));
  }
  return samples;
}

// Empty when the clip was read, else why not.
std::string parse(std::span<const std::uint8_t> bytes, AudioClip& clip) {
  auto tagIs = [](const std::uint8_t* at, std::string_view tag) { return std::memcmp(at, tag.data(), 4) == 0; };
  if (bytes.size() < 12 || !tagIs(&bytes[0], "RIFF") || !tagIs(&bytes[8], "WAVE")) return "not a RIFF WAVE file";

  std::optional<Format> format;
  std::size_t at = 12;
  while (bytes.size() - at >= 8) {
    const std::uint8_t* header = &bytes[at];
    std::size_t size = read32(header + 4);
    std::string tag(reinterpret_cast<const char*>(header), 4);
    at += 8;
    // Comparing with what is left, rather than adding `size` to `at`, cannot overflow however
    // large the stated size is.
    if (size > bytes.size() - at) return "the " + tag + " chunk runs past the end of the file";
    std::span<const std::uint8_t> chunk = bytes.subspan(at, size);
    at += size + (size & 1);  // chunks are padded to an even size
    // An odd-sized last chunk may lack its padding byte. Without this cap `at` would pass the end
    // and the unsigned subtraction in the loop condition would wrap to a huge number.
    at = std::min(at, bytes.size());

    if (tag == "fmt ") {
      format.emplace();
      if (std::string problem = checkFormat(chunk, *format); !problem.empty()) return problem;
    } else if (tag == "data") {
      if (!format) return "the data chunk comes before the fmt chunk";
      clip.sampleRate = static_cast<int>(format->sampleRate);
      if (format->encoding == kFormatFloat)
        clip.samples = monoSamples<float>(chunk, *format, readFloat);
      else
        clip.samples = monoSamples<std::int16_t>(chunk, *format, [](const std::uint8_t* sample) {
          // The signed cast has to come before the float one, so that 0xFFFF becomes -1 and not
          // 65535.
          return static_cast<float>(static_cast<std::int16_t>(read16(sample)));
        });
      // Anything after the first data chunk is ignored; an empty data chunk still counts as read
      // and gives a clip without samples.
      return {};
    }
  }
  return format ? "no data chunk" : "no fmt chunk";
}

}  // namespace

std::optional<AudioClip> readWav(std::span<const std::uint8_t> bytes, const std::string& clipName, Log& log) {
  AudioClip clip;
  clip.name = clipName;
  if (std::string problem = parse(bytes, clip); !problem.empty()) {
    log.warning("audio: cannot read '" + clipName + "': " + problem);
    return std::nullopt;
  }
  return clip;
}

}  // namespace engine

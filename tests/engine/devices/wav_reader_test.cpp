/*
 * Builds WAV files in memory, byte by byte, and hands them to readWav(). The helpers stack up: the
 * put functions write fields, fmtChunk(), pcm16() and float32() make chunk bodies, and wav() wraps
 * those with tags and sizes. Good files must come back as mono clips, bad ones as no clip plus one
 * warning in the log.
 */
#include "engine/devices/wav_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV stores the low byte first: 1000 is 0x03E8 and becomes E8 03. Negative samples work too, as
// the mask keeps the two's complement bits: -32768 becomes 00 80.
void put16(Bytes& bytes, int value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void put32(Bytes& bytes, std::uint32_t value) {
  put16(bytes, static_cast<int>(value & 0xFFFF));
  put16(bytes, static_cast<int>(value >> 16));
}
// Writes four characters and no terminator, hence the space in "fmt ".
void putTag(Bytes& bytes, const char* tag) {
  for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}
void putChunk(Bytes& bytes, const char* tag, const Bytes& body) {
  putTag(bytes, tag);
  put32(bytes, static_cast<std::uint32_t>(body.size()));
  bytes.insert(bytes.end(), body.begin(), body.end());
  // RIFF chunks start on even offsets. The pad byte is not counted in the size written above: a 3
  // byte body has size 3 and takes 4.
  if (body.size() % 2) bytes.push_back(0);
}

// A negative frameBytes means the fitting value: 2 channels of 16 bits give 4. Passing it outright
// lets a case contradict the other fields. The body comes to 16 bytes.
Bytes fmtChunk(int encoding, int channels, std::uint32_t rate, int bits, int frameBytes = -1) {
  if (frameBytes < 0) frameBytes = channels * bits / 8;
  Bytes body;
  put16(body, encoding);
  put16(body, channels);
  put32(body, rate);
  put32(body, rate * static_cast<std::uint32_t>(frameBytes));
  put16(body, frameBytes);
  put16(body, bits);
  return body;
}

Bytes pcm16(std::initializer_list<int> samples) {
  Bytes data;
  for (int sample : samples) put16(data, sample);
  return data;
}

Bytes float32(std::initializer_list<float> samples) {
  Bytes data;
  for (float sample : samples) {
    std::uint32_t bits;
    // Copies the bit pattern; a cast would turn 0.5f into 0.
    std::memcpy(&bits, &sample, 4);
    put32(data, bits);
  }
  return data;
}

// A RIFF WAVE file holding the chunks (tag, body) in order.
Bytes wav(std::initializer_list<std::pair<const char*, Bytes>> chunks) {
  Bytes body;
  putTag(body, "WAVE");
  for (const auto& [tag, chunk] : chunks) putChunk(body, tag, chunk);
  Bytes file;
  putTag(file, "RIFF");
  // Counts "WAVE" and the chunks but not the 8 bytes of tag and size in front of them, so the body
  // is built first.
  put32(file, static_cast<std::uint32_t>(body.size()));
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

TEST(WavReader, ReadsSixteenBitSamplesMixingStereoToMono) {
  Log log(16, false);
  auto mono =
      readWav(wav({{"fmt ", fmtChunk(1, 1, 22050, 16)}, {"data", pcm16({0, 1000, -32768, 32767})}}), "click", log);
  ASSERT_TRUE(mono);
  EXPECT_EQ(mono->name, "click");
  EXPECT_EQ(mono->sampleRate, 22050);
  EXPECT_EQ(std::get<std::vector<std::int16_t>>(mono->samples), (std::vector<std::int16_t>{0, 1000, -32768, 32767}));
  EXPECT_DOUBLE_EQ(mono->duration(), 4.0 / 22050);

  // A LIST chunk of odd size before fmt tests the padding byte.
  auto stereo = readWav(wav({{"LIST", Bytes(3, 'x')},
                             {"fmt ", fmtChunk(1, 2, 44100, 16)},
                             {"data", pcm16({100, 300, -32768, -32768, 32767, 32767})}}),
                        "tick", log);
  ASSERT_TRUE(stereo);
  // Each pair is averaged: 100 and 300 give 200. Two samples of -32768 add up to -65536, beyond 16
  // bits, so the sum needs a wider type.
  EXPECT_EQ(std::get<std::vector<std::int16_t>>(stereo->samples), (std::vector<std::int16_t>{200, -32768, 32767}));
}

TEST(WavReader, ReadsFloatSamplesKeepingThemPlayable) {
  Log log(16, false);
  auto clip = readWav(
      wav({{"fmt ", fmtChunk(3, 2, 48000, 32)}, {"data", float32({0.5f, -0.5f, 1.0f, 0.5f, 4.0f, 4.0f, NAN, 0.0f})}}),
      "chime", log);
  ASSERT_TRUE(clip);
  // Averaged, then made playable: 1 and 0.5 give 0.75, 4 and 4 are cut to 1, and the pair with a
  // NaN becomes 0.
  EXPECT_EQ(std::get<std::vector<float>>(clip->samples), (std::vector<float>{0, 0.75f, 1, 0}));

  // WAVE_FORMAT_EXTENSIBLE names the real encoding in its sub-format.
  Bytes extensible = fmtChunk(0xFFFE, 1, 48000, 16);
  // Size of the extension: 16 base bytes, these 2 and the 22 announced make 40. The resize below
  // fills the last 14 with zeros.
  put16(extensible, 22);
  put16(extensible, 16);
  put32(extensible, 0x4);
  put16(extensible, 1);
  extensible.resize(40, 0);
  auto pcm = readWav(wav({{"fmt ", extensible}, {"data", pcm16({7})}}), "pcm", log);
  ASSERT_TRUE(pcm);
  EXPECT_EQ(std::get<std::vector<std::int16_t>>(pcm->samples), std::vector<std::int16_t>{7});
}

TEST(WavReader, RefusesBadFilesWithOneLogLine) {
  Bytes truncated = wav({{"fmt ", fmtChunk(1, 1, 8000, 16)}, {"data", pcm16({1, 2, 3, 4})}});
  // Cuts into the samples: the data chunk still claims 8 bytes but 5 are left.
  truncated.resize(truncated.size() - 3);
  Bytes tooShortFmt = fmtChunk(1, 1, 8000, 16);
  tooShortFmt.resize(14);
  const std::pair<Bytes, std::string> cases[] = {
      {{}, "not a RIFF WAVE file"},
      {Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
      {truncated, "the data chunk runs past the end of the file"},
      {wav({{"fmt ", fmtChunk(1, 1, 8000, 8)}, {"data", Bytes(4)}}), "sample format 1 with 8 bits"},
      {wav({{"fmt ", fmtChunk(1, 1, 8000, 24)}, {"data", Bytes(6)}}), "sample format 1 with 24 bits"},
      {wav({{"fmt ", fmtChunk(2, 1, 8000, 4)}, {"data", Bytes(4)}}), "sample format 2 with 4 bits"},
      {wav({{"fmt ", fmtChunk(1, 6, 8000, 16)}, {"data", Bytes(12)}}), "6 channels"},
      {wav({{"fmt ", fmtChunk(1, 0, 8000, 16, 2)}, {"data", Bytes(12)}}), "0 channels"},
      {wav({{"fmt ", fmtChunk(1, 1, 0, 16)}, {"data", Bytes(4)}}), "sample rate 0"},
      {wav({{"fmt ", fmtChunk(1, 1, 1000000, 16)}, {"data", Bytes(4)}}), "sample rate 1000000"},
      {wav({{"fmt ", fmtChunk(1, 2, 8000, 16, 2)}, {"data", Bytes(4)}}), "a frame size that does not fit"},
      {wav({{"fmt ", tooShortFmt}, {"data", Bytes(4)}}), "the fmt chunk is too short"},
      {wav({{"data", Bytes(4)}, {"fmt ", fmtChunk(1, 1, 8000, 16)}}), "the data chunk comes before the fmt chunk"},
      {wav({{"fmt ", fmtChunk(1, 1, 8000, 16)}}), "no data chunk"},
      {wav({{"LIST", Bytes(4)}}), "no fmt chunk"},
  };
  for (const auto& [bytes, reason] : cases) {
    Log log(16, false);
    EXPECT_FALSE(readWav(bytes, "bad.wav", log)) << reason;
    // The log is new for each file, so one entry means one warning for it; ASSERT stops before the
    // index below.
    ASSERT_EQ(log.recent().size(), 1u) << reason;
    std::string line = log.recent()[0];
    EXPECT_TRUE(line.starts_with("warning: audio: cannot read 'bad.wav': ")) << line;
    EXPECT_NE(line.find(reason), std::string::npos) << reason << " gave: " << line;
  }
}

}  // namespace
}  // namespace engine

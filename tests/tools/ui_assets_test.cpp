/*
 * Checks that the committed sounds and vignette images match what the tools' code produces now,
 * and that the WAV writer and reader agree. Each asset test makes the asset in memory, compares it
 * with the file under the source folder, then tests properties a listener or viewer would notice.
 * A change to the generating code therefore fails here until the shipped files are written again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/devices/wav_reader.h"
#include "tools/common/tool_files.h"
#include "tools/sounds/ui_sounds.h"
#include "tools/sounds/wav_writer.h"
#include "tools/vignettes/app_vignettes.h"

namespace {

struct SoundLength {
  const char* fileName;
  double minSeconds, maxSeconds;
};
// Paired with uiSounds() by index, so both lists must keep the same order.
constexpr SoundLength kSoundLengths[] = {
    {"klik.wav", 0.02, 0.04}, {"okidac.wav", 0.2, 0.3}, {"efekat_klik.wav", 0.02, 0.06}, {"shuffle.wav", 0.2, 0.5}};

TEST(UiSoundsTest, MadeAndShippedSoundsReadBackAsShortMonoClips) {
  engine::Log log(16, false);
  std::vector<tools::NamedSound> made = tools::uiSounds();
  ASSERT_EQ(made.size(), std::size(kSoundLengths));
  for (std::size_t i = 0; i < made.size(); ++i) {
    const SoundLength& expected = kSoundLengths[i];
    EXPECT_EQ(made[i].fileName, expected.fileName);
    std::vector<std::uint8_t> bytes = tools::encodeWav(made[i].samples, tools::kSoundSampleRate);
    auto shipped = tools::readFileBytes(std::string(VISTORA_SOURCE_DIR "/assets/Sounds/") + expected.fileName, log);
    ASSERT_TRUE(shipped);
    // Compares the whole encoded file, header included, not just the samples.
    EXPECT_TRUE(*shipped == bytes) << expected.fileName << " is not what soundbake makes now";

    auto clip = engine::readWav(bytes, expected.fileName, log);
    ASSERT_TRUE(clip) << expected.fileName;
    EXPECT_EQ(clip->sampleRate, 44100);
    ASSERT_TRUE(std::holds_alternative<std::vector<std::int16_t>>(clip->samples));
    EXPECT_EQ(clip->sampleCount(), made[i].samples.size());
    EXPECT_GE(clip->duration(), expected.minSeconds) << expected.fileName;
    EXPECT_LE(clip->duration(), expected.maxSeconds) << expected.fileName;
    const auto& samples = std::get<std::vector<std::int16_t>>(clip->samples);
    int peak = 0;
    for (std::int16_t s : samples) peak = std::max(peak, std::abs(int(s)));
    // Full scale is 32767, so the loudest sample must reach about a quarter of it.
    EXPECT_GT(peak, 8000) << expected.fileName << " is too quiet";
    // A last sample far from zero would jump to silence, which is heard as a click.
    EXPECT_LT(std::abs(samples.back()), 64) << expected.fileName << " ends with a click";
  }
}

TEST(WavWriterTest, ClipsAndRoundsSamples) {
  engine::Log log(16, false);
  std::vector<float> samples = {0, 1, -1, 2, -2, 0.5f};
  auto clip = engine::readWav(tools::encodeWav(samples, 22050), "test", log);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sampleRate, 22050);
  // The scale is 32767 both ways, so -1 gives -32767 and not -32768. 2 and -2 clip to the ends,
  // and 0.5 gives 16383.5, which rounds to 16384.
  EXPECT_EQ(std::get<std::vector<std::int16_t>>(clip->samples),
            (std::vector<std::int16_t>{0, 32767, -32767, 32767, -32767, 16384}));
}

TEST(VignettesTest, ShippedOverlaysAreClearInTheMiddleAndShadeTheCorners) {
  engine::Log log(16, false);
  auto vignettes = tools::appVignettes();
  for (const tools::NamedVignette& vignette : vignettes) {
    auto bytes = tools::readFileBytes(std::string(VISTORA_SOURCE_DIR "/assets/Vignettes/") + vignette.fileName, log);
    ASSERT_TRUE(bytes) << vignette.fileName;
    auto image = engine::decodePng(*bytes, vignette.fileName, log);
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, tools::kVignetteSize);
    ASSERT_EQ(image->height, tools::kVignetteSize);
    EXPECT_TRUE(image->rgba == tools::paintVignette(vignette.style, tools::kVignetteSize).rgba)
        << vignette.fileName << " is not what vignettebake makes now";
    // Index 3 is alpha: the middle must be fully transparent, and the corner more opaque than a
    // point along the edge.
    EXPECT_EQ(image->pixel(512, 512)[3], 0) << vignette.fileName;
    EXPECT_GT(image->pixel(0, 0)[3], 100) << vignette.fileName;
    EXPECT_GT(image->pixel(0, 0)[3], image->pixel(0, 512)[3]) << vignette.fileName;
  }
  // Indexes 0 and 2 rely on the order in which appVignettes() lists its styles.
  EXPECT_LT(vignettes[0].style.colour[0], 64);   // with Champ: dark
  EXPECT_GT(vignettes[2].style.colour[0], 200);  // with Clein: light
}

}  // namespace

/*
 * Mixes a few samples at a time and compares them exactly with values worked out by hand. The two
 * clip helpers build clips in either sample format, and successive calls of mix() in one test
 * carry on where the last one stopped. Clips and mixers run at 100 samples per second unless a
 * test is about resampling or a bad rate, so one clip sample becomes one output sample.
 */
#include "hosts/desktop/voice_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hosts {
namespace {

engine::AudioClipPtr floatClip(std::vector<float> samples, int rate = 100) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "clip";
  clip->sampleRate = rate;
  clip->samples = std::move(samples);
  return clip;
}

engine::AudioClipPtr intClip(std::vector<std::int16_t> samples, int rate = 100) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = "clip";
  clip->sampleRate = rate;
  clip->samples = std::move(samples);
  return clip;
}

std::vector<float> mix(VoiceMixer& mixer, std::size_t count) {
  // The 99 shows up in the result wherever the mixer leaves a sample unwritten, so silence has to
  // be written too.
  std::vector<float> out(count, 99.0f);
  mixer.mix(out);
  return out;
}

TEST(VoiceMixer, PlaysIntegerAndFloatClipsAtTheOutputRate) {
  VoiceMixer mixer(100);
  // Integer samples are divided by 32768: 16384 gives 0.5 and -32768 gives -1.
  mixer.start({1}, intClip({16384, -32768, 0}), 1);
  EXPECT_EQ(mix(mixer, 4), (std::vector<float>{0.5f, -1, 0, 0})) << "silence after the end";
  EXPECT_EQ(mixer.playingCount(), 0u);

  mixer.start({2}, floatClip({0.25f, 0.5f}), 0.5f);
  EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.125f, 0.25f, 0}));
}

TEST(VoiceMixer, ResamplesWithLinearInterpolation) {
  VoiceMixer up(200);
  up.start({1}, floatClip({0, 1, 0.5f}, 100), 1);
  // The step is 100 / 200 = 0.5 clip samples. Position 1.5 lies between 1 and 0.5 and gives 0.75;
  // position 3 is past the end.
  EXPECT_EQ(mix(up, 7), (std::vector<float>{0, 0.5f, 1, 0.75f, 0.5f, 0.5f, 0}))
      << "the last sample is held for the half step after it";

  VoiceMixer down(50);
  down.start({1}, floatClip({0, 0.1f, 0.2f, 0.3f, 0.4f}, 100), 1);
  // The step is 2, so samples 0, 2 and 4 are read and the fourth position is past the end.
  EXPECT_EQ(mix(down, 4), (std::vector<float>{0, 0.2f, 0.4f, 0}));
}

TEST(VoiceMixer, VoicesAddUpAndTheSumIsClipped) {
  VoiceMixer mixer(100);
  mixer.start({1}, floatClip({0.5f, 0.75f, -0.75f}), 1);
  mixer.start({2}, floatClip({0.25f, 0.5f, -0.5f}), 1);
  // 0.75 + 0.5 = 1.25 becomes 1, and -1.25 becomes -1.
  EXPECT_EQ(mix(mixer, 3), (std::vector<float>{0.75f, 1, -1}));
}

TEST(VoiceMixer, TheGlobalVolumeAppliesToVoicesAlreadyPlaying) {
  VoiceMixer mixer(100);
  mixer.start({1}, floatClip({0.5f, 0.5f, 0.5f}), 1);
  EXPECT_EQ(mix(mixer, 1), (std::vector<float>{0.5f}));
  mixer.setGlobalVolume(0.5f);
  EXPECT_EQ(mix(mixer, 1), (std::vector<float>{0.25f}));
  mixer.setGlobalVolume(0);
  EXPECT_EQ(mix(mixer, 1), (std::vector<float>{0}));
}

TEST(VoiceMixer, StoppingEndsOneVoiceOrAll) {
  VoiceMixer mixer(100);
  mixer.start({1}, floatClip({0.5f, 0.5f}), 1);
  mixer.start({2}, floatClip({0.25f, 0.25f}), 1);
  mixer.stop({1});
  // No voice has this id; the call must leave voice 2 playing.
  mixer.stop({42});
  EXPECT_EQ(mix(mixer, 1), (std::vector<float>{0.25f}));
  mixer.stopAll();
  EXPECT_EQ(mixer.playingCount(), 0u);
  EXPECT_EQ(mix(mixer, 1), (std::vector<float>{0}));
}

TEST(VoiceMixer, ClipsThatCannotPlayAreLeftOutAndANaNIsSilenced) {
  VoiceMixer mixer(100);
  mixer.start({1}, nullptr, 1);
  mixer.start({2}, floatClip({}), 1);
  mixer.start({3}, floatClip({0.5f}, 0), 1);
  EXPECT_EQ(mixer.playingCount(), 0u);
  mixer.start({4}, floatClip({std::numeric_limits<float>::quiet_NaN(), 0.5f}), 1);
  EXPECT_EQ(mix(mixer, 2), (std::vector<float>{0, 0.5f}));
}

}  // namespace
}  // namespace hosts

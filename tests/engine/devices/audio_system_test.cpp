/*
 * Checks what AudioSystem passes to its back-end when sounds are played, stopped and changed in
 * volume. NullAudioBackend supplies a list of sounds with their audibility, while
 * TranscriptBackend writes each call down as text, so that order and exact volumes can be
 * compared.
 */
#include "engine/devices/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/devices/null_audio_backend.h"

namespace engine {
namespace {

AudioClipPtr clip(const std::string& name) {
  auto made = std::make_shared<AudioClip>();
  made->name = name;
  made->samples = std::vector<std::int16_t>(4410);
  return made;
}

// Tells what reached the back-end, in order.
class TranscriptBackend final : public AudioBackend {
 public:
  explicit TranscriptBackend(std::vector<std::string>& transcript) : transcript_(transcript) {}
  void start(AudioVoice voice, AudioClipPtr played, float volume) override {
    transcript_.push_back("start " + std::to_string(voice.id) + " " + played->name + " " + std::to_string(volume));
  }
  void stop(AudioVoice voice) override { transcript_.push_back("stop " + std::to_string(voice.id)); }
  void stopAll() override { transcript_.push_back("stop all"); }
  void setGlobalVolume(float volume) override { transcript_.push_back("global " + std::to_string(volume)); }

 private:
  // Belongs to the test, so the lines can still be read after AudioSystem has destroyed the
  // back-end.
  std::vector<std::string>& transcript_;
};

TEST(AudioSystem, RecordsWhatWasPlayedAndWhetherItWasAudible) {
  auto backend = std::make_unique<NullAudioBackend>();
  // Taken before the move: ownership passes to AudioSystem, but the object stays where it is and
  // the reference holds as long as `audio` lives.
  NullAudioBackend& recorder = *backend;
  AudioSystem audio(std::move(backend));

  audio.play(clip("shutter"), 1);
  audio.play(clip("tick"), 0);
  audio.setVolume(0);
  audio.play(clip("beep"), 1);
  audio.setVolume(0.5f);
  audio.play(clip("shutter"), 0.2f);
  EXPECT_FALSE(audio.play(nullptr, 1)) << "no clip, no voice";

  // A sound is audible only if both its own and the global volume are above zero: "beep" plays at
  // 1 under a global 0 and is silent. The null clip leaves no entry.
  std::vector<NullAudioBackend::PlayedSound> expected = {
      {"shutter", true}, {"tick", false}, {"beep", false}, {"shutter", true}};
  EXPECT_EQ(recorder.played(), expected);
}

TEST(AudioSystem, PlayingASourceAgainRestartsItsClip) {
  std::vector<std::string> transcript;
  {
    AudioSystem audio(std::make_unique<TranscriptBackend>(transcript));
    AudioVoice voice = audio.play(clip("tick"), 0.5f);
    voice = audio.play(clip("tick"), 0.5f, voice);
    audio.setVolume(0);
    audio.stop(voice);
  }
  // The first line comes from construction and the last from destruction, hence the inner scope.
  // Passing the old voice to play stops 1 before 2 starts.
  std::vector<std::string> expected = {
      "global 1.000000", "start 1 tick 0.500000", "stop 1", "start 2 tick 0.500000", "global 0.000000", "stop 2",
      "stop all"};
  EXPECT_EQ(transcript, expected);
}

TEST(AudioSystem, KeepsGlobalAndSourceVolumesWithinZeroToOne) {
  // NaN needs its own handling, since it compares false with both bounds and would slip through
  // std::clamp.
  const std::pair<float, float> cases[] = {{0.25f, 0.25f}, {-1, 0}, {3, 1}, {NAN, 0}, {INFINITY, 1}};
  std::vector<std::string> transcript;
  AudioSystem audio(std::make_unique<TranscriptBackend>(transcript));
  for (auto [asked, kept] : cases) {
    audio.setVolume(asked);
    EXPECT_EQ(audio.volume(), kept) << asked;
    // Drops the "global" line, leaving only what play sends. The source volume arrives unscaled:
    // 0.25 under a global 0.25 stays 0.25.
    transcript.clear();
    audio.play(clip("tick"), asked);
    EXPECT_TRUE(transcript.back().ends_with(" tick " + std::to_string(kept))) << transcript.back();
  }
}

}  // namespace
}  // namespace engine

#pragma once
#include <string>
#include <vector>

#include "engine/devices/audio_backend.h"

namespace engine {

// Makes no sound; keeps what was played, in order, for tests and the headless dump.
class NullAudioBackend final : public AudioBackend {
 public:
  struct PlayedSound {
    std::string clip;
    bool audible;  // both the global and the voice volume were above 0
    bool operator==(const PlayedSound&) const = default;
  };

  void start(AudioVoice voice, AudioClipPtr clip, float volume) override;
  void stop(AudioVoice) override {}
  void stopAll() override {}
  void setGlobalVolume(float volume) override { globalVolume_ = volume; }

  const std::vector<PlayedSound>& played() const { return played_; }

 private:
  float globalVolume_ = 1;
  std::vector<PlayedSound> played_;
};

}  // namespace engine

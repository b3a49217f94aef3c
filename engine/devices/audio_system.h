#pragma once
#include <memory>

#include "engine/devices/audio_backend.h"

namespace engine {

// The engine's sound service: owns the back-end and the global volume (the
// listener volume of a phone engine). Scene audio sources play through it.
class AudioSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Volumes outside [0, 1] are clamped; one that is not a number counts as 0.
  void setVolume(float volume);
  float volume() const { return volume_; }

  // Starts the clip from its start and returns its voice. A source passes its
  // previous voice, which is stopped first, so playing again restarts the
  // clip rather than overlapping it. A missing clip plays nothing.
  AudioVoice play(const AudioClipPtr& clip, float sourceVolume, AudioVoice previous = {});
  void stop(AudioVoice voice);
  void stopAll();

  AudioBackend& backend() { return *backend_; }

 private:
  std::unique_ptr<AudioBackend> backend_;
  float volume_ = 1;
  std::uint64_t lastVoiceId_ = 0;
};

}  // namespace engine

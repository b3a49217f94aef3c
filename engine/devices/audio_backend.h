#pragma once
#include <cstdint>

#include "engine/devices/audio_clip.h"

namespace engine {

// One playing instance of a clip, so its player can stop it.
struct AudioVoice {
  std::uint64_t id = 0;  // 0: no voice
  explicit operator bool() const { return id != 0; }
  bool operator==(const AudioVoice&) const = default;
};

// Where sound is made: a mixer on the desktop, a recorder when headless.
// Volumes are in [0, 1]; what is heard is the voice volume times the global one.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Plays the clip from its start.
  virtual void start(AudioVoice voice, AudioClipPtr clip, float volume) = 0;
  // Stopping a voice that has ended or never was is harmless.
  virtual void stop(AudioVoice voice) = 0;
  virtual void stopAll() = 0;
  // Applies to the voices already playing too, so 0 silences them.
  virtual void setGlobalVolume(float volume) = 0;
};

}  // namespace engine

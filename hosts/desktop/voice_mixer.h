#pragma once
#include <mutex>
#include <span>
#include <vector>

#include "engine/devices/audio_backend.h"

namespace hosts {

// Mixes the playing voices into mono float samples at the output rate. The
// engine's thread starts and stops voices while the audio thread mixes, so
// every call takes a lock; mixing holds it only for one buffer.
class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRate);

  void start(engine::AudioVoice voice, engine::AudioClipPtr clip, float volume);
  void stop(engine::AudioVoice voice);
  void stopAll();
  void setGlobalVolume(float volume);

  // Fills `out` with the sum of the voices times the global volume, clipped
  // to [-1, 1]; voices that reach their clip's end are let go.
  void mix(std::span<float> out);
  std::size_t playingCount() const;

 private:
  struct Voice {
    engine::AudioVoice id;
    engine::AudioClipPtr clip;
    float volume;
    double position = 0;  // in clip samples
    double step;          // clip samples per output sample
  };

  int outputRate_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  float globalVolume_ = 1;
};

}  // namespace hosts

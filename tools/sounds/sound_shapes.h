#pragma once
#include <vector>

#include "engine/platform/random.h"

namespace tools {

// Building blocks for short interface sounds, mixed into a buffer of mono
// samples. Times are in seconds from the buffer's start; anything that would
// run past the end is cut.
class SoundCanvas {
 public:
  SoundCanvas(int sampleRate, double seconds, std::uint32_t noiseSeed);

  // A damped sine: the ring of a small hard part hitting another.
  void addTick(double at, float frequency, float decaySeconds, float level);
  // Band-passed noise that rises for `attack` and dies away with `decaySeconds`.
  void addNoiseBurst(double at, float attack, float decaySeconds, float centreHz, float q, float level);
  // Noise through a band-pass that sweeps from `fromHz` to `toHz`, swelling
  // and fading over `length`: air moved past the ear.
  void addWhoosh(double at, double length, float fromHz, float toHz, float level);

  // Scales so the loudest sample is `peak`, then fades the last few
  // milliseconds so the clip ends on silence, without a click of its own.
  std::vector<float> finish(float peak);

 private:
  float noise() { return random_.rangeFloat(-1, 1); }

  int sampleRate_;
  std::vector<float> samples_;
  engine::Random random_;
};

}  // namespace tools

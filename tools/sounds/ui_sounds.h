#pragma once
#include <string>
#include <vector>

namespace tools {

struct NamedSound {
  std::string fileName;
  std::vector<float> samples;  // mono, in [-1, 1]
};

constexpr int kSoundSampleRate = 44100;

// The app's four interface sounds by index: 0 button click, 1 camera
// shutter, 2 effect-strip click, 3 shuffle. The same every time.
std::vector<NamedSound> uiSounds();

}  // namespace tools

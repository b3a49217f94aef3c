#include "tools/sounds/ui_sounds.h"

#include "tools/sounds/sound_shapes.h"

namespace tools {
namespace {

std::vector<float> buttonClick() {
  SoundCanvas sound(kSoundSampleRate, 0.030, 1);
  sound.addTick(0, 3200, 0.0025f, 1.0f);
  sound.addTick(0, 1100, 0.006f, 0.5f);
  sound.addNoiseBurst(0, 0.0005f, 0.002f, 5000, 1.2f, 0.8f);
  return sound.finish(0.7f);
}

std::vector<float> cameraShutter() {
  // The first curtain's click, the rush of the mechanism, the second curtain's click.
  SoundCanvas sound(kSoundSampleRate, 0.250, 2);
  sound.addTick(0.002, 2400, 0.004f, 1.0f);
  sound.addNoiseBurst(0.002, 0.001f, 0.012f, 6000, 1.0f, 1.4f);
  sound.addNoiseBurst(0.010, 0.015f, 0.045f, 2500, 0.8f, 0.9f);
  sound.addTick(0.120, 1900, 0.005f, 0.9f);
  sound.addNoiseBurst(0.120, 0.001f, 0.018f, 4500, 1.0f, 1.2f);
  return sound.finish(0.8f);
}

std::vector<float> effectClick() {
  // Lower and rounder than the button click: a soft tap on plastic.
  SoundCanvas sound(kSoundSampleRate, 0.045, 3);
  sound.addTick(0, 900, 0.008f, 1.0f);
  sound.addTick(0, 1800, 0.003f, 0.3f);
  sound.addNoiseBurst(0, 0.002f, 0.004f, 2000, 1.5f, 0.3f);
  return sound.finish(0.45f);
}

std::vector<float> shuffle() {
  // A whoosh with a riffle of card edges on top.
  SoundCanvas sound(kSoundSampleRate, 0.320, 4);
  sound.addWhoosh(0, 0.31, 500, 3500, 1.0f);
  for (int card = 0; card < 6; ++card)
    sound.addNoiseBurst(0.05 + 0.035 * card, 0.0008f, 0.004f, 3000 + 300 * card, 2.0f, 0.5f);
  return sound.finish(0.6f);
}

}  // namespace

std::vector<NamedSound> uiSounds() {
  return {{"klik.wav", buttonClick()},
          {"okidac.wav", cameraShutter()},
          {"efekat_klik.wav", effectClick()},
          {"shuffle.wav", shuffle()}};
}

}  // namespace tools

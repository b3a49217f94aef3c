#pragma once
#include "engine/devices/audio_backend.h"
#include "engine/devices/audio_clip.h"
#include "engine/scene/component.h"

namespace engine {

// Plays one clip at a time through the engine's audio; playing again starts
// the clip over.
class AudioSource : public Component {
 public:
  ENGINE_COMPONENT(AudioSource)
  AudioSource() = default;
  explicit AudioSource(AudioClipPtr c) : clip(std::move(c)) {}

  AudioClipPtr clip;
  float volume = 1;

  void play();
  void stop();

  void describe(FieldVisitor& v) const override;

 protected:
  void onDisable() override { stop(); }

 private:
  AudioVoice voice_;
};

}  // namespace engine

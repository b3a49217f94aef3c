/*
 * Starts and stops one voice on the engine's audio, keeping its handle in voice_ between calls.
 */
#include "engine/runtime/audio_source.h"

#include "engine/devices/audio_system.h"
#include "engine/runtime/engine.h"

namespace engine {

void AudioSource::play() {
  if (!isActiveAndEnabled()) return;
  voice_ = engine().audio().play(clip, volume, voice_);
}

void AudioSource::stop() {
  // onDisable lands here too, and engine() throws when the scene has no engine, hence the check
  // first.
  if (voice_ && scene().engine()) engine().audio().stop(voice_);
  voice_ = {};
}

void AudioSource::describe(FieldVisitor& v) const {
  v.field("clip", clip ? clip->name : std::string());
  v.field("volume", volume);
}

}  // namespace engine

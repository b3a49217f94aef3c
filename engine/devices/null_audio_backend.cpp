/*
 * Logs started clips instead of playing them; a null clip gets an empty name.
 */
#include "engine/devices/null_audio_backend.h"

namespace engine {

void NullAudioBackend::start(AudioVoice, AudioClipPtr clip, float volume) {
  played_.push_back({clip ? clip->name : std::string(), globalVolume_ > 0 && volume > 0});
}

}  // namespace engine

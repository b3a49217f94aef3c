/*
 * Passes playback on to the back-end, while the clamped global volume and the voice numbering are
 * kept here.
 */
#include "engine/devices/audio_system.h"

#include <algorithm>

namespace engine {
namespace {

// NaN fails the comparison and so becomes 0.
float clampVolume(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  backend_->setGlobalVolume(volume_);
}

AudioSystem::~AudioSystem() { backend_->stopAll(); }

void AudioSystem::setVolume(float volume) {
  volume_ = clampVolume(volume);
  backend_->setGlobalVolume(volume_);
}

AudioVoice AudioSystem::play(const AudioClipPtr& clip, float sourceVolume, AudioVoice previous) {
  // The previous voice stops even when there is no new clip to play.
  stop(previous);
  if (!clip) return {};
  // Incrementing first makes the first id 1, since 0 means no voice.
  AudioVoice voice{++lastVoiceId_};
  backend_->start(voice, clip, clampVolume(sourceVolume));
  return voice;
}

void AudioSystem::stop(AudioVoice voice) {
  if (voice) backend_->stop(voice);
}

void AudioSystem::stopAll() { backend_->stopAll(); }

}  // namespace engine

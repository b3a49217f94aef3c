/*
 * Mixes clips of differing sample rates and formats into one mono buffer. start() adds a voice
 * with a step that converts the clip's rate to the output rate, and each mix() call adds every
 * voice to the buffer, moves its position on and drops it once it has ended. The voice list and
 * the global volume are shared between threads and are touched only under the mutex.
 */
#include "hosts/desktop/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>

namespace hosts {
namespace {

float asFloat(float sample) { return sample; }
// Maps -32768 to exactly -1, and 32767 to just under 1.
float asFloat(std::int16_t sample) { return sample / 32768.0f; }

// Adds the voice into `out` from its position on, interpolating linearly
// between the clip's samples; returns false once the clip has ended.
template <class Sample>
bool addVoice(const std::vector<Sample>& samples, double& position, double step, float gain, std::span<float> out) {
  const std::size_t count = samples.size();
  for (float& target : out) {
    auto index = static_cast<std::size_t>(position);
    if (index >= count) return false;
    float current = asFloat(samples[index]);
    // The last sample has no successor, so it is held instead of reading past the end.
    float next = index + 1 < count ? asFloat(samples[index + 1]) : current;
    // Subtracting in double keeps the fraction exact far into a long clip. At position 2.25 the
    // result is 75% of sample 2 and 25% of sample 3.
    float fraction = static_cast<float>(position - static_cast<double>(index));
    target += (current + (next - current) * fraction) * gain;
    position += step;
  }
  // Checking again after the buffer drops a voice that ended exactly at its edge now, not one mix
  // later.
  return static_cast<std::size_t>(position) < count;
}

}  // namespace

// A rate of at least 1 keeps the division in start() valid.
VoiceMixer::VoiceMixer(int outputRate) : outputRate_(std::max(1, outputRate)) {}

void VoiceMixer::start(engine::AudioVoice voice, engine::AudioClipPtr clip, float volume) {
  if (!clip || clip->sampleRate <= 0 || clip->sampleCount() == 0) return;
  // A 22050 Hz clip at a 44100 Hz output steps 0.5, so each clip sample spans two output samples.
  double step = double(clip->sampleRate) / outputRate_;
  std::lock_guard lock(mutex_);
  voices_.push_back({voice, std::move(clip), volume, 0, step});
}

void VoiceMixer::stop(engine::AudioVoice voice) {
  std::lock_guard lock(mutex_);
  // Removes every voice with this id; an unknown id changes nothing.
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void VoiceMixer::stopAll() {
  std::lock_guard lock(mutex_);
  voices_.clear();
}

void VoiceMixer::setGlobalVolume(float volume) {
  std::lock_guard lock(mutex_);
  globalVolume_ = volume;
}

void VoiceMixer::mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  std::lock_guard lock(mutex_);
  // The predicate also does the mixing: it advances the voice's position and has to run exactly
  // once per voice.
  std::erase_if(voices_, [&](Voice& voice) {
    float gain = voice.volume * globalVolume_;
    bool playing =
        std::visit([&](const auto& samples) { return addVoice(samples, voice.position, voice.step, gain, out); },
                   voice.clip->samples);
    return !playing;
  });
  // A clip with a NaN in it silences the buffer rather than the speakers' owner.
  for (float& sample : out) sample = std::isnan(sample) ? 0.0f : std::clamp(sample, -1.0f, 1.0f);
}

std::size_t VoiceMixer::playingCount() const {
  std::lock_guard lock(mutex_);
  return voices_.size();
}

}  // namespace hosts

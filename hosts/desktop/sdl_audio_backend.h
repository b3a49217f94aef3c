#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/audio_backend.h"
#include "engine/platform/data_directory.h"
#include "hosts/desktop/voice_mixer.h"

namespace hosts {

// Plays the engine's sounds on the default SDL audio device: one mono float
// stream, mixed in SDL's audio callback at whatever rate the device runs.
class SdlAudioBackend final : public engine::AudioBackend {
 public:
  // The device's back-end, or a silent one (and one log line) when there is
  // no sound device: a desktop without speakers still runs the app.
  static std::unique_ptr<engine::AudioBackend> open(
      engine::Log& log, const engine::EnvironmentLookup& environment = engine::processEnvironment());
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  void start(engine::AudioVoice voice, engine::AudioClipPtr clip, float volume) override;
  void stop(engine::AudioVoice voice) override { mixer_->stop(voice); }
  void stopAll() override { mixer_->stopAll(); }
  void setGlobalVolume(float volume) override { mixer_->setGlobalVolume(volume); }

  int deviceRate() const { return deviceRate_; }
  std::size_t playingCount() const { return mixer_->playingCount(); }

 private:
  SdlAudioBackend() = default;
  // The reason when there is no device to play on.
  std::optional<std::string> openDevice();
  static void fill(void* self, Uint8* stream, int length);

  bool audioStarted_ = false;
  SDL_AudioDeviceID device_ = 0;
  int deviceRate_ = 0;
  std::unique_ptr<VoiceMixer> mixer_;  // made once the device's rate is known
};

}  // namespace hosts

/*
 * Opens SDL's audio output and feeds it from a VoiceMixer. The engine's calls go to the mixer,
 * while SDL calls fill on its audio thread to draw samples from the same mixer. open returns this
 * back-end only after openDevice has succeeded, so the other methods can use mixer_ without a null
 * check.
 */
#include "hosts/desktop/sdl_audio_backend.h"

#include <span>

#include "engine/devices/null_audio_backend.h"
#include "hosts/desktop/sound_output_presence.h"

namespace hosts {
namespace {

constexpr int kPreferredRate = 48000;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms: short enough for a shutter sound

}  // namespace

std::unique_ptr<engine::AudioBackend> SdlAudioBackend::open(engine::Log& log,
                                                            const engine::EnvironmentLookup& environment) {
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend);
  auto problem = noSoundOutput(environment);
  if (!problem) problem = backend->openDevice();
  if (problem) {
    log.warning("audio: no sound device (" + *problem + "); the app runs silent");
    return std::make_unique<engine::NullAudioBackend>();
  }
  return backend;
}

std::optional<std::string> SdlAudioBackend::openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  // Set only after a successful start, so the destructor balances exactly that one even when
  // opening the device fails next.
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kPreferredRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  // SDL converts mono floats to the device's layout; to its rate we resample ourselves.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return SDL_GetError();
  // The rate may differ from the preferred one, and the mixer must be built for the rate obtained.
  deviceRate_ = obtained.freq;
  // The device opens paused, so the callback cannot run before the mixer exists.
  mixer_ = std::make_unique<VoiceMixer>(deviceRate_);
  SDL_PauseAudioDevice(device_, 0);
  return std::nullopt;
}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing comes first because it ends the callback, which uses mixer_; the mixer is destroyed
  // only after this body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::start(engine::AudioVoice voice, engine::AudioClipPtr clip, float volume) {
  mixer_->start(voice, std::move(clip), volume);
}

void SdlAudioBackend::fill(void* self, Uint8* stream, int length) {
  auto* backend = static_cast<SdlAudioBackend*>(self);
  // SDL gives the length in bytes: 4096 bytes are 1024 mono samples.
  backend->mixer_->mix({reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float)});
}

}  // namespace hosts

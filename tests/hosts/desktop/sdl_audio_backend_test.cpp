/*
 * Opens the sound backend through SDL once with a driver that works and once with one that does
 * not exist. AudioDriver picks the driver through the environment, so it must be set before open()
 * is called.
 */
#include "hosts/desktop/sdl_audio_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/devices/null_audio_backend.h"

namespace hosts {
namespace {

// Runs with SDL_AUDIODRIVER set for the duration of one test.
class AudioDriver {
 public:
  explicit AudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  ~AudioDriver() { unsetenv("SDL_AUDIODRIVER"); }
};

TEST(SdlAudioBackend, PlaysOnSdlsDummyDevice) {
  AudioDriver dummy("dummy");
  engine::Log log(8, false);
  auto backend = SdlAudioBackend::open(log);
  // open() hands back a backend even without a device, so only its concrete type tells whether
  // SDL's was opened.
  auto* sdl = dynamic_cast<SdlAudioBackend*>(backend.get());
  ASSERT_NE(sdl, nullptr) << (log.recent().empty() ? "" : log.recent().back());
  EXPECT_GT(sdl->deviceRate(), 0);
  auto clip = std::make_shared<engine::AudioClip>();
  clip->samples = std::vector<std::int16_t>(44100, 1000);
  backend->start({1}, clip, 1);
  EXPECT_EQ(sdl->playingCount(), 1u);
  backend->stopAll();
  EXPECT_EQ(sdl->playingCount(), 0u);
}

TEST(SdlAudioBackend, WithoutASoundDeviceTheAppRunsSilentAfterOneLogLine) {
  AudioDriver missing("no-such-driver");
  engine::Log log(8, false);
  auto backend = SdlAudioBackend::open(log);
  EXPECT_NE(dynamic_cast<engine::NullAudioBackend*>(backend.get()), nullptr);
  // Exactly one line: a missing device is reported, but does not fill the log.
  ASSERT_EQ(log.recent().size(), 1u);
  EXPECT_NE(log.recent()[0].find("audio: no sound device"), std::string::npos) << log.recent()[0];
}

}  // namespace
}  // namespace hosts

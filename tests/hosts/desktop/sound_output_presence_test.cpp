/*
 * Checks when a machine counts as having no sound output, which noSoundOutput() decides from
 * environment variables, device nodes and server sockets. Each case builds its own fake machine
 * from two temporary folders and a lookup function, so the real one has no influence.
 */
#include "hosts/desktop/sound_output_presence.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/hosts/temporary_folder.h"

namespace hosts {
namespace {

TEST(SoundOutputPresence, OnlyAMachineWithNothingToPlayOnIsLeftSilentWithoutAskingAlsa) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> environment;
    std::vector<std::string> soundNodes;  // in the fake /dev/snd
    std::vector<std::string> runtimeFiles;
    bool silent;
  };
  const Case cases[] = {
      {"nothing at all", {}, {}, {}, true},
      {"only a capture device and controls", {}, {"controlC0", "pcmC0D0c"}, {}, true},
      {"a playback device", {}, {"controlC0", "pcmC0D0p"}, {}, false},
      {"a network sound server", {{"PULSE_SERVER", "tcp:host"}}, {}, {}, false},
      {"the user picked an SDL driver", {{"SDL_AUDIODRIVER", "dummy"}}, {}, {}, false},
      {"PulseAudio's socket", {}, {}, {"pulse/native"}, false},
      {"PipeWire's socket", {}, {}, {"pipewire-0"}, false},
  };
  for (const auto& c : cases) {
    testing::TemporaryFolder devices, runtime;
    // Empty plain files will do, so the names decide: a trailing p marks a playback device, a
    // trailing c a capture device.
    for (const auto& node : c.soundNodes) std::ofstream(devices.path() + "/" + node);
    for (const auto& file : c.runtimeFiles) {
      // An ofstream creates no folders, so "pulse/native" needs its "pulse" folder first.
      std::filesystem::create_directories(std::filesystem::path(runtime.path() + "/" + file).parent_path());
      std::ofstream(runtime.path() + "/" + file);
    }
    auto environment = [&](const std::string& name) -> std::optional<std::string> {
      // Set in every case, so that the search for sockets stays inside the temporary folder.
      if (name == "XDG_RUNTIME_DIR") return runtime.path();
      auto found = c.environment.find(name);
      return found == c.environment.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    EXPECT_EQ(noSoundOutput(environment, devices.path()).has_value(), c.silent) << c.name;
  }
}

}  // namespace
}  // namespace hosts

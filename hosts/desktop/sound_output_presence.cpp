/*
 * Looks for signs of a sound output without opening any audio library. An environment setting, a
 * sound server's socket or an ALSA playback node is enough, and the cheap lookups run before the
 * directory scan.
 */
#include "hosts/desktop/sound_output_presence.h"

namespace hosts {
namespace {

namespace fs = std::filesystem;

bool exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

bool soundServerListens(const engine::EnvironmentLookup& environment) {
  if (environment("PULSE_SERVER")) return true;
  auto runtime = environment("XDG_RUNTIME_DIR");
  return runtime && !runtime->empty() && (exists(*runtime + "/pulse/native") || exists(*runtime + "/pipewire-0"));
}

// ALSA playback nodes are named pcmC<card>D<device>p.
bool hasAlsaPlayback(const fs::path& soundDevices) {
  std::error_code error;
  // A missing or unreadable directory sets the error and ends the loop, which counts as no
  // playback device.
  for (fs::directory_iterator it(soundDevices, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    // "pcmC0D0p" matches, while the capture node "pcmC0D0c" does not.
    if (name.starts_with("pcmC") && name.ends_with("p")) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> noSoundOutput(const engine::EnvironmentLookup& environment, const fs::path& soundDevices) {
  if (environment("SDL_AUDIODRIVER") || soundServerListens(environment) || hasAlsaPlayback(soundDevices))
    return std::nullopt;
  return "no sound card and no sound server";
}

}  // namespace hosts

#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/data_directory.h"

namespace hosts {

// Why there is surely nothing to play sound on, or nothing when there may be:
// a sound server (PulseAudio, PipeWire), an ALSA playback device or an SDL
// audio driver the user chose. Asking ALSA on a machine without a sound card
// fills the terminal with its complaints, so the host asks this first.
std::optional<std::string> noSoundOutput(const engine::EnvironmentLookup& environment,
                                         const std::filesystem::path& soundDevices = "/dev/snd");

}  // namespace hosts

#pragma once
#include "engine/platform/data_directory.h"

namespace hosts {

enum class HostKind { Desktop, Headless };

// The desktop host needs a display (X11 or Wayland); --headless asks for the
// scripted driver even when there is one.
HostKind chooseHost(bool headlessRequested, const engine::EnvironmentLookup& environment);

}  // namespace hosts

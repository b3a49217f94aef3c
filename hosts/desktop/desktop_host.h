#pragma once
#include <functional>

#include "engine/platform/data_directory.h"
#include "hosts/common/program_options.h"

namespace engine {
class Engine;
}

namespace hosts {

// Runs the app in a window until it is closed: builds the engine on the
// desktop's backends, builds the scene and runs the frame loop. Closing the
// window shuts the scene down (disable and destroy notifications) before the
// program ends. Returns the exit status: 0, 1 when no window can be opened,
// 2 for an option it cannot use.
int runDesktopHost(const ProgramOptions& options, const std::function<void(engine::Engine&)>& buildScene,
                   const engine::EnvironmentLookup& environment);

}  // namespace hosts

#pragma once
#include <functional>
#include <iosfwd>

#include "engine/platform/data_directory.h"
#include "hosts/common/program_options.h"

namespace engine {
class Engine;
}

namespace hosts {

using SceneBuilder = std::function<void(engine::Engine&)>;

struct HeadlessStreams {
  std::istream& in;   // the script when --script -
  std::ostream& out;  // `dump -` and the demo's screenshot path
  std::ostream& err;  // script errors
};

// Runs the app without a display: builds the engine with the headless
// backends (the --camera pictures, null audio, the scripted native side, a
// manual clock when --clock is given or the script sets the clock), builds
// the scene and runs the script. Without --script it runs a demo that saves
// a screenshot in the data folder and prints its path. Returns the exit
// status: 0, 1 when the script fails, 2 for a bad option or unreadable script.
int runHeadlessHost(const ProgramOptions& options, const SceneBuilder& buildScene, HeadlessStreams streams,
                    const engine::EnvironmentLookup& environment);

}  // namespace hosts

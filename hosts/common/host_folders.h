#pragma once
#include <string>
#include <vector>

#include "engine/platform/data_directory.h"
#include "hosts/common/program_options.h"

namespace hosts {

// The app's private data folder for these options (--data-dir, else the XDG
// default). Problems go to stderr; the app runs on and its writes fail later.
std::string appDataFolder(const ProgramOptions& options, const engine::EnvironmentLookup& environment);

// The user's settings folder for the app: $XDG_CONFIG_HOME/vistora, else
// ~/.config/vistora; empty without either.
std::string userConfigFolder(const engine::EnvironmentLookup& environment);

// Where the app's assets are, searched in order: the installed copy next to
// the program (bin/../share/vistora/assets), then the source tree's assets/
// so a program run from its build folder finds them too. Folders that do not
// exist are left out.
std::vector<std::string> assetRoots();

}  // namespace hosts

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

// The folder the app's assets belong in: share/vistora/assets beside the
// program's bin/ folder. In the build tree a link there leads to the source
// tree's assets/, so no build path is compiled into an installed program.
std::string assetFolder();

// The asset folders to search: assetFolder(), or none when it is missing.
std::vector<std::string> assetRoots();

}  // namespace hosts

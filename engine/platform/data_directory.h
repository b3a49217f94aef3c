#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/file_system.h"

namespace engine {

// Reads an environment variable; empty when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The variables of this process.
EnvironmentLookup processEnvironment();

struct DataDirectory {
  std::string path;
  bool writable = false;  // false after a logged problem; the app runs on, its writes fail
};

// The app's private data folder: the override (--data-dir) if given, else
// $XDG_DATA_HOME/vistora, else $HOME/.local/share/vistora. A missing default folder is
// created with its parents; an override must name a folder whose parent exists. A folder
// that cannot be made or written to is reported in the log.
DataDirectory resolveDataDirectory(FileSystem& files, Log& log, const std::optional<std::string>& overridePath,
                                   const EnvironmentLookup& environment);

}  // namespace engine

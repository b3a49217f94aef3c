/*
 * Works out the program's folders from its options, the environment and its own location.
 */
#include "hosts/common/host_folders.h"

#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/posix_file_system.h"

namespace hosts {

std::string appDataFolder(const ProgramOptions& options, const engine::EnvironmentLookup& environment) {
  engine::Log log;
  engine::PosixFileSystem files(log);
  return engine::resolveDataDirectory(files, log, options.dataDirectory, environment).path;
}

std::string userConfigFolder(const engine::EnvironmentLookup& environment) {
  std::string config = environment("XDG_CONFIG_HOME").value_or("");
  // A relative value is passed over like an empty one, so the working folder does not decide where
  // settings go.
  if (config.empty() || config.front() != '/') {
    std::string home = environment("HOME").value_or("");
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/vistora";
}

std::string assetFolder() {
  namespace fs = std::filesystem;
  std::error_code error;
  // Linux keeps this link to the running program, so the way it was started does not matter.
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  // Resolves ".." in the text alone, so the folder need not exist.
  return (program.parent_path() / VISTORA_ASSETS_FROM_PROGRAM).lexically_normal().string();
}

std::vector<std::string> assetRoots() {
  std::string folder = assetFolder();
  std::error_code error;
  // A folder that cannot be examined counts as missing; nothing is thrown.
  if (folder.empty() || !std::filesystem::is_directory(folder, error)) return {};
  return {folder};
}

}  // namespace hosts

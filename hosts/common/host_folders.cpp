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
  if (config.empty() || config.front() != '/') {
    std::string home = environment("HOME").value_or("");
    if (home.empty()) return {};
    config = home + "/.config";
  }
  return config + "/vistora";
}

std::vector<std::string> assetRoots() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  std::vector<fs::path> candidates;
  if (!error) candidates.push_back(program.parent_path() / VISTORA_INSTALLED_ASSETS_FROM_PROGRAM);
  candidates.emplace_back(VISTORA_SOURCE_ASSETS);

  std::vector<std::string> roots;
  for (const fs::path& folder : candidates)
    if (fs::is_directory(folder, error)) roots.push_back(folder.lexically_normal().string());
  return roots;
}

}  // namespace hosts

/*
 * Chooses the folder for the app's data and tests whether it can be written to. An override comes
 * first, then the environment variables, then a relative fallback. Failing to make or write the
 * folder ends in a log warning and a result whose writable flag stays false, so callers still get
 * a path.
 */
#include "engine/platform/data_directory.h"

#include <cstdlib>

namespace engine {
namespace {

constexpr const char* kAppFolder = "/vistora";
constexpr const char* kProbeName = "/.write-probe";

// The XDG rules ignore relative and empty values.
std::optional<std::string> absoluteVariable(const EnvironmentLookup& environment, const std::string& name) {
  // Trailing slashes are dropped, since the suffixes added by defaultPath start with one.
  std::optional<std::string> value = environment(name);
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  while (value->size() > 1 && value->back() == '/') value->pop_back();
  return value;
}

std::string parentOf(const std::string& path) {
  // The inner search skips trailing slashes: "/a/b/" gives "/a", "/a" gives "/" and "a" gives ".".
  const std::size_t slash = path.find_last_of('/', path.find_last_not_of('/'));
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string defaultPath(Log& log, const EnvironmentLookup& environment) {
  if (const auto dataHome = absoluteVariable(environment, "XDG_DATA_HOME")) return *dataHome + kAppFolder;
  if (const auto home = absoluteVariable(environment, "HOME")) return *home + "/.local/share" + kAppFolder;
  log.warning("data directory: neither XDG_DATA_HOME nor HOME is set; using ./vistora-data");
  return "vistora-data";
}

// Only a real write tells: permissions, read-only mounts and a full disk all show here.
bool canWriteInto(FileSystem& files, const std::string& directory) {
  const std::string probe = directory + kProbeName;
  // A probe that can't be removed again counts as a failure too.
  return files.writeFileAtomic(probe, "") && files.remove(probe);
}

}  // namespace

EnvironmentLookup processEnvironment() {
  return [](const std::string& name) -> std::optional<std::string> {
    const char* value = std::getenv(name.c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

DataDirectory resolveDataDirectory(FileSystem& files, Log& log, const std::optional<std::string>& overridePath,
                                   const EnvironmentLookup& environment) {
  DataDirectory result;
  // An empty override counts as none. The default is looked up only then, so its warning can't
  // appear beside a given override.
  const bool overridden = overridePath && !overridePath->empty();
  result.path = overridden ? *overridePath : defaultPath(log, environment);
  if (!files.isDirectory(result.path)) {
    // A mistyped override should not quietly grow a tree of folders somewhere.
    if (overridden && !files.isDirectory(parentOf(result.path))) {
      log.warning("data directory: the parent of " + result.path + " does not exist; nothing will be saved");
      return result;
    }
    if (!files.createDirectories(result.path)) {
      log.warning("data directory: cannot create " + result.path + "; nothing will be saved");
      return result;
    }
  }
  // A folder that already existed gets the same probe as one just created.
  result.writable = canWriteInto(files, result.path);
  if (!result.writable) log.warning("data directory: " + result.path + " is not writable; nothing will be saved");
  return result;
}

}  // namespace engine

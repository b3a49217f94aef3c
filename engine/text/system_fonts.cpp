/*
 * Chooses where the machine's fonts come from at build time: fontconfig, or a scan of folders
 * worked out from the XDG environment variables.
 */
#include "engine/text/system_fonts.h"

#ifdef VISTORA_FONTCONFIG
#include "engine/text/fontconfig/fontconfig_font_provider.h"
#else
#include <cstdlib>
#include <sstream>
#include <string>

#include "engine/text/font_folder_provider.h"
#endif

namespace engine {

#ifdef VISTORA_FONTCONFIG

std::unique_ptr<FontProvider> makeSystemFontProvider() { return std::make_unique<FontconfigFontProvider>(); }

#else

namespace {

// A variable set to an empty text counts as unset, as the XDG rules ask, so both cases give the
// fallback.
std::string environment(const char* name, const std::string& fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

// Where fonts are installed by the XDG base directory rules, most personal first.
std::vector<std::filesystem::path> xdgFontFolders() {
  const std::string home = environment("HOME", "");
  std::vector<std::filesystem::path> folders;
  if (!home.empty())
    folders.push_back(std::filesystem::path(environment("XDG_DATA_HOME", home + "/.local/share")) / "fonts");
  std::istringstream shared(environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"));
  // Empty entries, as in "/a::/b", are skipped; they would otherwise become the relative folder
  // "fonts" under the working directory.
  for (std::string folder; std::getline(shared, folder, ':');)
    if (!folder.empty()) folders.push_back(std::filesystem::path(folder) / "fonts");
  return folders;
}

}  // namespace

std::unique_ptr<FontProvider> makeSystemFontProvider() {
  return std::make_unique<FontFolderProvider>(xdgFontFolders());
}

#endif

}  // namespace engine

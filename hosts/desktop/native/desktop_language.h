#pragma once
#include <string>

#include "engine/platform/data_directory.h"

namespace hosts {

// The app's name for the desktop's language ("Francuski" for fr_FR.UTF-8),
// from LANGUAGE, LC_ALL, LC_MESSAGES or LANG, whichever is set first;
// "Engleski" for a language the app does not have.
std::string appLanguageName(const engine::EnvironmentLookup& environment);

}  // namespace hosts

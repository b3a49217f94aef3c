#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/data_directory.h"
#include "hosts/desktop/native/command_runner.h"

namespace hosts {

// The user's pictures folder: what `xdg-user-dir PICTURES` says, else
// $HOME/Pictures; never $HOME itself (nor "/"), and empty without a home.
std::string userPicturesFolder(CommandRunner& runner, const engine::EnvironmentLookup& environment);

// Whether `path` is a regular file that lies inside `folder` once every link
// on either side has been followed.
bool isFileInside(const std::string& path, const std::string& folder);
bool isRegularFile(const std::string& path);

// Copies `source` into `folder` (made when missing) so that the copy appears
// whole or not at all and no other file is ever replaced: it keeps its name,
// or gets "-2", "-3"... before the extension when another file has the name.
// A file of that name with the same bytes counts as the copy already made.
// The copy's path, or nothing after a logged failure.
std::optional<std::string> copyWithoutOverwriting(const std::string& source, const std::string& folder,
                                                  engine::Log& log);

// The PNG and JPEG files of a folder (not its subfolders), newest first.
std::vector<std::string> picturesNewestFirst(const std::string& folder);

}  // namespace hosts

#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "hosts/desktop/native/file_chooser.h"

namespace hosts {

// The file chooser of xdg-desktop-portal (org.freedesktop.portal.FileChooser),
// asked over the session bus for one PNG or JPEG picture. Unavailable when
// there is no session bus or no portal with a chooser behind it.
ChooserAnswer chooseWithPortal(const std::string& title, engine::Log& log);

// The local path of a "file://" address, with its %-escapes decoded; nothing
// for any other kind of address.
std::optional<std::string> pathFromFileUri(std::string_view uri);

}  // namespace hosts

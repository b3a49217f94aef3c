#pragma once
#include <string>

#include "engine/core/log.h"

namespace hosts {

// The "open with" chooser of xdg-desktop-portal (org.freedesktop.portal.OpenURI
// OpenFile with "ask" set): the user picks one of the applications that take
// the file's type and the portal hands the file to it. Blocks until the user
// has chosen, so it runs on a worker.
enum class PortalOpen { Opened, Cancelled, Unavailable };
PortalOpen openWithPortal(const std::string& path, engine::Log& log);

}  // namespace hosts

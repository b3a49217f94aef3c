#pragma once
#include <string>
#include <vector>

namespace hosts {

// What the desktop says when the camera is asked for and none is connected,
// in place of a phone's "open the settings" for a refused permission.
inline constexpr const char* kNoCameraTitle = "No camera found";
inline constexpr const char* kNoCameraAdvice =
    "Connect a webcam and check that it shows as /dev/video* and that you may use it (the \"video\" group); "
    "then tap Camera again.";

// A desktop notification with the title and the advice; the texts follow
// "--", so they are never read as options.
std::vector<std::string> noCameraNotificationCommand();

}  // namespace hosts

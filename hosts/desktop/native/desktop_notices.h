#pragma once
#include <string>
#include <vector>

namespace hosts {

// What the desktop says where a phone would show its own screens: a camera
// asked for with none connected (in place of "open the settings" for a
// refused permission), and a picture asked for with nothing to choose it with.
inline constexpr const char* kNoCameraTitle = "No camera found";
inline constexpr const char* kNoCameraAdvice =
    "Connect a webcam and check that it shows as /dev/video* and that you may use it (the \"video\" group); "
    "then tap Camera again.";
inline constexpr const char* kNoPictureTitle = "No picture to open";
std::string noPictureAdvice(const std::string& picturesFolder);

// A desktop notification; the texts follow "--", so they are never read as options.
std::vector<std::string> notificationCommand(const std::string& icon, const std::string& title,
                                             const std::string& advice);

}  // namespace hosts

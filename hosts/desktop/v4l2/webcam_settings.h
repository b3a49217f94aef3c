#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"

namespace hosts {

// How a webcam faces and turns. Webcams look at the user unless set otherwise.
struct WebcamPlacement {
  bool frontFacing = true;
  int rotationAngle = 0;  // clockwise degrees that show a frame upright
};

// The host's settings for webcams: one placement for all, and overrides by
// the name the device list shows ("Name 2" for a second "Name").
struct WebcamSettings {
  WebcamPlacement defaults;
  std::map<std::string, WebcamPlacement> byName;

  WebcamPlacement placementOf(const std::string& deviceName) const;
  // What is wrong with these settings (a rotation that is not a quarter
  // turn), or nothing.
  std::optional<std::string> problem() const;

  // Reads a settings file over these settings:
  //   facing = front | back     for every webcam ...
  //   rotation = 0 | 90 | 180 | 270
  //   [Name]                    ... then for the webcam the list shows as Name
  // '#' starts a comment line. A line that is no setting is logged with
  // `fileName` and its number, and skipped.
  void read(std::string_view text, const std::string& fileName, engine::Log& log);
};

// The file a user places webcams with: webcams.conf in the user's settings folder.
inline constexpr const char* kWebcamSettingsFile = "webcams.conf";

}  // namespace hosts

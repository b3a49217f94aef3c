#pragma once
#include <map>
#include <optional>
#include <string>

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
};

}  // namespace hosts

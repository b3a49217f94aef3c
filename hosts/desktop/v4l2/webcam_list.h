#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/devices/camera_feed.h"
#include "hosts/desktop/v4l2/video_device_calls.h"
#include "hosts/desktop/v4l2/webcam_settings.h"

namespace hosts {

struct Webcam {
  engine::CameraDevice device;
  int rotationAngle = 0;
  std::string path;  // its /dev/video<N> node
};

// Names the user can tell apart: the second "Name" becomes "Name 2", and so
// on; a blank name becomes "Webcam".
std::vector<std::string> distinctNames(const std::vector<std::string>& cardNames);

// The webcams plugged in now, in node order, placed as `settings` say.
std::vector<Webcam> listWebcams(const std::filesystem::path& deviceFolder, const WebcamSettings& settings,
                                VideoDeviceCalls& calls);

}  // namespace hosts

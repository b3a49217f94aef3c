#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct SyntheticCameraDevice {
  std::string name;
  bool frontFacing = false;
  int width = 1280;
  int height = 720;
  int rotationAngle = 0;  // 0, 90, 180 or 270
};

struct SyntheticCameraOptions {
  std::vector<SyntheticCameraDevice> devices;
  double startDelay = 0;  // seconds from play() to the first frame
};

// Reads the text of the --camera option for synthetic cameras:
//
//   synthetic                      "Synthetic Back" and "Synthetic Front", 1280x720, rotation 0
//   synthetic:LIST                 LIST is DEVICE[,DEVICE...], in device order
//   ...;delay=SECONDS              start-up delay before the first frame, 0 to 60
//
//   DEVICE = back|front[@WIDTHxHEIGHT][rDEGREES]
//   e.g. synthetic:back@1920x1080r90,front@640x480r270;delay=0.5
//
// Sides run from 1 to 4096 pixels; DEGREES is 0, 90, 180 or 270. Devices are
// named "Synthetic Back", "Synthetic Front", then "Synthetic Front 2" and so on.
// Returns nothing and the reason in `error` when the text is refused.
std::optional<SyntheticCameraOptions> parseSyntheticCameraOptions(std::string_view text, std::string& error);

}  // namespace engine

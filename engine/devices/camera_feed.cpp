/*
 * Builds the error for an unknown camera name, listing the names that would have worked.
 */
#include "engine/devices/camera_feed.h"

#include <stdexcept>

namespace engine {

std::runtime_error unknownCameraError(const std::string& deviceName, const std::vector<CameraDevice>& devices) {
  std::string known;
  // Devices a and b give 'a', 'b'; only the first goes without a comma.
  for (const auto& device : devices) known += (known.empty() ? "'" : ", '") + device.name + "'";
  return std::runtime_error("no camera named '" + deviceName + "' (" +
                            (known.empty() ? std::string("there are no cameras") : "cameras: " + known) + ")");
}

}  // namespace engine

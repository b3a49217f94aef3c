/*
 * Lists the configured devices and opens them as painted feeds. open() looks the name up in the
 * options and pairs a new SyntheticPicture with the shared texture memory; the requested size is
 * ignored.
 */
#include "engine/devices/synthetic_camera.h"

#include "engine/devices/painted_camera_feed.h"
#include "engine/devices/synthetic_picture.h"

namespace engine {

SyntheticCameraBackend::SyntheticCameraBackend(SyntheticCameraOptions options,
                                               std::shared_ptr<TextureMemory> textureMemory)
    : options_(std::move(options)), textureMemory_(std::move(textureMemory)) {}

std::vector<CameraDevice> SyntheticCameraBackend::devices() const {
  std::vector<CameraDevice> list;
  for (const auto& device : options_.devices) list.push_back({device.name, device.frontFacing});
  return list;
}

std::unique_ptr<CameraFeed> SyntheticCameraBackend::open(const std::string& deviceName, int, int) {
  for (const auto& device : options_.devices) {
    if (device.name != deviceName) continue;
    // The angle goes to both: the picture turns its pixels by it, and the feed reports it so that
    // a viewer can turn them back.
    return std::make_unique<PaintedCameraFeed>(
        device.name, std::make_unique<SyntheticPicture>(device.width, device.height, device.rotationAngle),
        FeedTiming{options_.startDelay, kFramesPerSecond, device.rotationAngle}, textureMemory_);
  }
  throw unknownCameraError(deviceName, devices());
}

}  // namespace engine

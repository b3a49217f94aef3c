#pragma once
#include <memory>

#include "engine/devices/camera_feed.h"
#include "engine/devices/synthetic_camera_options.h"

namespace engine {

// Cameras that draw a test picture (see SyntheticPicture), for hosts without
// a camera and for tests. Each device has one size, so it opens at that size
// whatever is asked for.
class SyntheticCameraBackend final : public CameraBackend {
 public:
  static constexpr double kFramesPerSecond = 30;

  SyntheticCameraBackend(SyntheticCameraOptions options, std::shared_ptr<TextureMemory> textureMemory);

  std::vector<CameraDevice> devices() const override;
  std::unique_ptr<CameraFeed> open(const std::string& deviceName, int requestedWidth, int requestedHeight) override;

 private:
  SyntheticCameraOptions options_;
  std::shared_ptr<TextureMemory> textureMemory_;
};

}  // namespace engine

#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/devices/camera_feed.h"

namespace engine {

// Decodes a picture file; nothing when it cannot be read.
using ImageFileLoader = std::function<std::optional<Image>(const std::string& path)>;

// One front-facing camera whose frames are a still picture, named after the
// picture's file. The picture opens at its own size whatever is asked for.
class StillImageCameraBackend final : public CameraBackend {
 public:
  StillImageCameraBackend(std::string deviceName, Image picture, std::shared_ptr<TextureMemory> textureMemory);

  std::vector<CameraDevice> devices() const override;
  std::unique_ptr<CameraFeed> open(const std::string& deviceName, int requestedWidth, int requestedHeight) override;

 private:
  std::string deviceName_;
  Image picture_;
  std::shared_ptr<TextureMemory> textureMemory_;
};

}  // namespace engine

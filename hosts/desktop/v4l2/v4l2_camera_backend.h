#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/camera_backends.h"
#include "hosts/desktop/v4l2/webcam_settings.h"

namespace hosts {

// The webcams in `deviceFolder` (normally /dev) as cameras. The list is read
// afresh each time, so webcams plugged in later show up; a feed finds its
// webcam by name again at each play(), wherever it has been plugged back in.
class V4l2CameraBackend final : public engine::CameraBackend {
 public:
  V4l2CameraBackend(WebcamSettings settings, std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log,
                    std::filesystem::path deviceFolder = "/dev");

  std::vector<engine::CameraDevice> devices() const override;
  // Picks the format and size from what the webcam lists now; throws
  // std::runtime_error for an unknown name or a webcam it cannot show.
  std::unique_ptr<engine::CameraFeed> open(const std::string& deviceName, int requestedWidth,
                                           int requestedHeight) override;

 private:
  WebcamSettings settings_;
  std::shared_ptr<engine::TextureMemory> textureMemory_;
  engine::Log& log_;
  std::filesystem::path deviceFolder_;
};

// The webcam back-end, or nullptr with the reason in `reason` when there is
// no webcam or the settings are wrong.
std::unique_ptr<engine::CameraBackend> makeV4l2Backend(const WebcamSettings& settings,
                                                       std::shared_ptr<engine::TextureMemory> textureMemory,
                                                       engine::Log& log, std::string& reason,
                                                       const std::filesystem::path& deviceFolder = "/dev");

// For the --camera v4l2 choice: the webcams, or else the synthetic camera
// and one log line saying why.
std::unique_ptr<engine::CameraBackend> makeWebcamOrSyntheticBackend(
    const WebcamSettings& settings, const engine::CameraBackendNeeds& needs, engine::Log& log,
    const std::filesystem::path& deviceFolder = "/dev");

}  // namespace hosts

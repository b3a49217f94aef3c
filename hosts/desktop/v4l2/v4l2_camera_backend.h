#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/camera_backends.h"
#include "hosts/desktop/v4l2/video_device_calls.h"
#include "hosts/desktop/v4l2/webcam_feed.h"
#include "hosts/desktop/v4l2/webcam_settings.h"

namespace hosts {

// Where a back-end finds its webcams: the folder of video nodes and the calls
// that reach them (a fake device layer in tests).
struct WebcamPlace {
  std::filesystem::path deviceFolder = "/dev";
  std::shared_ptr<VideoDeviceCalls> calls = libv4l2Calls();
};

// The webcams in the device folder as cameras. The list is read afresh each
// time, so webcams plugged in later show up; a feed finds its webcam by name
// again at each (re)open, wherever it has been plugged back in.
class V4l2CameraBackend final : public engine::CameraBackend {
 public:
  V4l2CameraBackend(WebcamSettings settings, std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log,
                    WebcamPlace place = {}, WebcamTiming timing = {});

  std::vector<engine::CameraDevice> devices() const override;
  // Throws std::runtime_error for an unknown name. The device itself is
  // opened by the feed, off the caller's thread: the format and size come
  // from what the webcam lists then.
  std::unique_ptr<engine::CameraFeed> open(const std::string& deviceName, int requestedWidth,
                                           int requestedHeight) override;

 private:
  WebcamSettings settings_;
  std::shared_ptr<engine::TextureMemory> textureMemory_;
  engine::Log& log_;
  WebcamPlace place_;
  WebcamTiming timing_;
};

// The webcam back-end, or nullptr with the reason in `reason` when there is
// no webcam or the settings are wrong.
std::unique_ptr<engine::CameraBackend> makeV4l2Backend(const WebcamSettings& settings,
                                                       std::shared_ptr<engine::TextureMemory> textureMemory,
                                                       engine::Log& log, std::string& reason,
                                                       const WebcamPlace& place = {});

// For the --camera v4l2 choice: the webcams, or else the synthetic camera
// and one log line saying why.
std::unique_ptr<engine::CameraBackend> makeWebcamOrSyntheticBackend(const WebcamSettings& settings,
                                                                    const engine::CameraBackendNeeds& needs,
                                                                    engine::Log& log, const WebcamPlace& place = {});

}  // namespace hosts

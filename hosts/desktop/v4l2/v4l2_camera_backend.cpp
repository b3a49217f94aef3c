#include "hosts/desktop/v4l2/v4l2_camera_backend.h"

#include <algorithm>
#include <stdexcept>

#include "hosts/desktop/v4l2/capture_session.h"
#include "hosts/desktop/v4l2/webcam_feed.h"
#include "hosts/desktop/v4l2/webcam_list.h"

namespace hosts {
namespace {

std::vector<engine::CameraDevice> devicesOf(const std::vector<Webcam>& webcams) {
  std::vector<engine::CameraDevice> devices;
  for (const auto& webcam : webcams) devices.push_back(webcam.device);
  return devices;
}

Webcam findWebcam(const std::filesystem::path& folder, const WebcamSettings& settings, const std::string& name) {
  std::vector<Webcam> webcams = listWebcams(folder, settings);
  auto found = std::find_if(webcams.begin(), webcams.end(), [&](const Webcam& w) { return w.device.name == name; });
  if (found == webcams.end()) throw engine::unknownCameraError(name, devicesOf(webcams));
  return *found;
}

std::string formatNames(const std::vector<FormatOffer>& offers) {
  std::string names;
  for (const auto& offer : offers) names += (names.empty() ? "" : ", ") + fourccName(offer.fourcc);
  return names.empty() ? "none" : names;
}

}  // namespace

V4l2CameraBackend::V4l2CameraBackend(WebcamSettings settings, std::shared_ptr<engine::TextureMemory> textureMemory,
                                     engine::Log& log, std::filesystem::path deviceFolder)
    : settings_(std::move(settings)),
      textureMemory_(std::move(textureMemory)),
      log_(log),
      deviceFolder_(std::move(deviceFolder)) {}

std::vector<engine::CameraDevice> V4l2CameraBackend::devices() const {
  return devicesOf(listWebcams(deviceFolder_, settings_));
}

std::unique_ptr<engine::CameraFeed> V4l2CameraBackend::open(const std::string& deviceName, int requestedWidth,
                                                            int requestedHeight) {
  Webcam webcam = findWebcam(deviceFolder_, settings_, deviceName);
  std::vector<FormatOffer> offers = V4l2Device(webcam.path).formatOffers();
  auto choice = chooseCapture(offers, {requestedWidth, requestedHeight});
  if (!choice) {
    throw std::runtime_error("webcam '" + deviceName + "' (" + webcam.path + ") sends no format we can show (" +
                             formatNames(offers) + ")");
  }
  log_.info("webcam '" + deviceName + "' opens at " + std::to_string(choice->size.width) + "x" +
            std::to_string(choice->size.height) + " " + fourccName(choice->fourcc));
  auto openStream = [folder = deviceFolder_, settings = settings_, deviceName, choice = *choice,
                     &log = log_]() -> std::unique_ptr<FrameStream> {
    Webcam current = findWebcam(folder, settings, deviceName);
    return std::make_unique<CaptureSession>(current.path, choice, deviceName, log);
  };
  return std::make_unique<WebcamFeed>(deviceName, webcam.rotationAngle, std::move(openStream), textureMemory_, log_);
}

std::unique_ptr<engine::CameraBackend> makeV4l2Backend(const WebcamSettings& settings,
                                                       std::shared_ptr<engine::TextureMemory> textureMemory,
                                                       engine::Log& log, std::string& reason,
                                                       const std::filesystem::path& deviceFolder) {
  if (auto problem = settings.problem()) {
    reason = *problem;
    return nullptr;
  }
  auto backend = std::make_unique<V4l2CameraBackend>(settings, std::move(textureMemory), log, deviceFolder);
  if (backend->devices().empty()) {
    reason = "no webcam found in " + deviceFolder.string();
    return nullptr;
  }
  return backend;
}

std::unique_ptr<engine::CameraBackend> makeWebcamOrSyntheticBackend(const WebcamSettings& settings,
                                                                    const engine::CameraBackendNeeds& needs,
                                                                    engine::Log& log,
                                                                    const std::filesystem::path& deviceFolder) {
  std::string reason;
  if (auto webcams = makeV4l2Backend(settings, needs.textureMemory, log, reason, deviceFolder)) return webcams;
  log.info(reason + ": using the synthetic camera");
  std::string unused;
  return engine::makeCameraBackend("synthetic", needs, unused);
}

}  // namespace hosts

/*
 * Lists webcams and opens feeds on them by name. Opening happens in two stages: open() checks that
 * the name is present and gives the feed a callable, and that callable later runs startCapture(),
 * which looks the webcam up again, picks a format and starts a session. The two factory functions
 * at the end decide whether this back-end can be used at all or the synthetic camera takes its
 * place.
 */
#include "hosts/desktop/v4l2/v4l2_camera_backend.h"

#include <algorithm>
#include <stdexcept>

#include "hosts/desktop/v4l2/capture_session.h"
#include "hosts/desktop/v4l2/v4l2_device.h"
#include "hosts/desktop/v4l2/webcam_list.h"

namespace hosts {
namespace {

std::vector<engine::CameraDevice> devicesOf(const std::vector<Webcam>& webcams) {
  std::vector<engine::CameraDevice> devices;
  for (const auto& webcam : webcams) devices.push_back(webcam.device);
  return devices;
}

// Throws WebcamMissing for a name that is not plugged in.
Webcam findWebcam(const WebcamPlace& place, const WebcamSettings& settings, const std::string& name) {
  // Scanned afresh at each call, since the node path behind a name can change when a webcam is
  // plugged back in.
  std::vector<Webcam> webcams = listWebcams(place.deviceFolder, settings, *place.calls);
  auto found = std::find_if(webcams.begin(), webcams.end(), [&](const Webcam& w) { return w.device.name == name; });
  if (found == webcams.end()) throw WebcamMissing(engine::unknownCameraError(name, devicesOf(webcams)).what());
  // Returned by value because the list it sits in ends with this function.
  return *found;
}

std::string formatNames(const std::vector<FormatOffer>& offers) {
  std::string names;
  // Two offers read as "YUYV, MJPG"; the separator is left out before the first name.
  for (const auto& offer : offers) names += (names.empty() ? "" : ", ") + fourccName(offer.fourcc);
  return names.empty() ? "none" : names;
}

// Opens the webcam called `name` wherever it is plugged in now, at the format
// and size nearest the request.
std::unique_ptr<FrameStream> startCapture(const WebcamPlace& place, const WebcamSettings& settings,
                                          const std::string& name, FrameSize request, engine::Log& log) {
  Webcam webcam = findWebcam(place, settings, name);
  // The device is held by this pointer until the session takes it, so a throw in between closes
  // it.
  auto device = std::make_unique<V4l2Device>(place.calls, webcam.path);
  std::vector<FormatOffer> offers = device->formatOffers();
  auto choice = chooseCapture(offers, request);
  // Nothing was chosen, so the message lists what the webcam does offer.
  if (!choice) {
    throw std::runtime_error("webcam '" + name + "' (" + webcam.path + ") sends no format we can show (" +
                             formatNames(offers) + ")");
  }
  // This is the size chosen from the offers; the driver may still adjust it when the format is
  // set.
  log.info("webcam '" + name + "' opens at " + std::to_string(choice->size.width) + "x" +
           std::to_string(choice->size.height) + " " + fourccName(choice->fourcc));
  return std::make_unique<CaptureSession>(std::move(device), *choice, name, log);
}

}  // namespace

V4l2CameraBackend::V4l2CameraBackend(WebcamSettings settings, std::shared_ptr<engine::TextureMemory> textureMemory,
                                     engine::Log& log, WebcamPlace place, WebcamTiming timing)
    : settings_(std::move(settings)),
      textureMemory_(std::move(textureMemory)),
      log_(log),
      place_(std::move(place)),
      timing_(timing) {}

std::vector<engine::CameraDevice> V4l2CameraBackend::devices() const {
  return devicesOf(listWebcams(place_.deviceFolder, settings_, *place_.calls));
}

std::unique_ptr<engine::CameraFeed> V4l2CameraBackend::open(const std::string& deviceName, int requestedWidth,
                                                            int requestedHeight) {
  // Looked up here so that an unknown name fails at once in the caller, and to get the rotation
  // angle the feed is made with. The path found is not kept.
  Webcam webcam;
  try {
    webcam = findWebcam(place_, settings_, deviceName);
  } catch (const WebcamMissing& missing) {
    // Callers of open() are promised std::runtime_error, so WebcamMissing is turned into one here.
    // startCapture() lets it through unchanged to whoever runs the callable.
    throw std::runtime_error(missing.what());
  }
  // The place and settings are copied in, so the callable does not depend on this back-end staying
  // alive. The log is held by reference and must outlive the feed.
  auto openStream = [place = place_, settings = settings_, deviceName,
                     request = FrameSize{requestedWidth, requestedHeight},
                     &log = log_] { return startCapture(place, settings, deviceName, request, log); };
  return std::make_unique<WebcamFeed>(deviceName, webcam.rotationAngle, std::move(openStream), textureMemory_, log_,
                                      timing_);
}

std::unique_ptr<engine::CameraBackend> makeV4l2Backend(const WebcamSettings& settings,
                                                       std::shared_ptr<engine::TextureMemory> textureMemory,
                                                       engine::Log& log, std::string& reason,
                                                       const WebcamPlace& place) {
  // Settings are checked before the scan, so a mistake in them is reported as such and not as a
  // missing webcam.
  if (auto problem = settings.problem()) {
    reason = *problem;
    return nullptr;
  }
  auto backend = std::make_unique<V4l2CameraBackend>(settings, std::move(textureMemory), log, place);
  // This is a one-time check for choosing a back-end. Once made, the back-end stays in use even if
  // its webcams are unplugged.
  if (backend->devices().empty()) {
    reason = "no webcam found in " + place.deviceFolder.string();
    return nullptr;
  }
  return backend;
}

std::unique_ptr<engine::CameraBackend> makeWebcamOrSyntheticBackend(const WebcamSettings& settings,
                                                                    const engine::CameraBackendNeeds& needs,
                                                                    engine::Log& log, const WebcamPlace& place) {
  std::string reason;
  // `reason` is filled in whenever the result is null, which is what the log line below relies on.
  if (auto webcams = makeV4l2Backend(settings, needs.textureMemory, log, reason, place)) return webcams;
  log.info(reason + ": using the synthetic camera");
  // The synthetic back-end's own reason is dropped; a null result from it goes to the caller as it
  // is.
  std::string unused;
  return engine::makeCameraBackend("synthetic", needs, unused);
}

}  // namespace hosts

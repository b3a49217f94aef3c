/*
 * Wraps a camera text in a factory that makes the back-end later, when the needs are known.
 */
#include "hosts/common/camera_choice.h"

namespace hosts {

CameraBackendFactory cameraBackendFor(std::string text, std::string& error, std::string hostKinds) {
  if (text.empty()) text = "synthetic";
  return [text = std::move(text), &error, hostKinds = std::move(hostKinds)](const engine::CameraBackendNeeds& needs,
                                                                            engine::Log&) {
    auto cameras = engine::makeCameraBackend(text, needs, error, hostKinds);
    // Takes the fallback's message, so that `error` keeps the reason the first choice was refused.
    std::string unused;
    return cameras ? std::move(cameras) : engine::makeCameraBackend("none", needs, unused);
  };
}

}  // namespace hosts

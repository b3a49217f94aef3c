#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/camera_backends.h"

namespace hosts {

using CameraBackendFactory =
    std::function<std::unique_ptr<engine::CameraBackend>(const engine::CameraBackendNeeds&, engine::Log&)>;

// The engine's camera back-end for a --camera text. The engine needs one
// even for a text that is refused, so that one gets no cameras and the
// reason lands in `error` (which must outlive the engine's construction).
// `hostKinds` are the kinds the host itself offers, for that error.
CameraBackendFactory cameraBackendFor(std::string text, std::string& error, std::string hostKinds = {});

}  // namespace hosts

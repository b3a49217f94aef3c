#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/devices/camera_feed.h"
#include "engine/devices/still_image_camera.h"

namespace engine {

struct CameraBackendNeeds {
  std::shared_ptr<TextureMemory> textureMemory;
  ImageFileLoader loadImage;  // for image:PATH
};

// Makes the camera back-end the --camera option names:
//   synthetic...   test pictures (forms in synthetic_camera_options.h)
//   image:PATH     the picture in PATH as a front camera
//   none           no cameras at all; open() throws
// Hosts handle their own kinds (e.g. "v4l2") before calling this and name
// them in `hostKinds`, so that the error for an unknown kind lists them too.
// Returns nullptr and the reason in `error` for text it cannot use, unknown
// kinds included.
std::unique_ptr<CameraBackend> makeCameraBackend(std::string_view text, const CameraBackendNeeds& needs,
                                                 std::string& error, std::string_view hostKinds = {});

}  // namespace engine

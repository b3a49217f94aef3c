/*
 * Turns a camera option into a back-end. It tries the exact word none, then the image: prefix,
 * then the kind in front of the first ':' or ';'. Failure comes back as nullptr with a message in
 * error. That covers an unreadable picture too, because the file is loaded here and not when a
 * camera is opened.
 */
#include "engine/devices/camera_backends.h"

#include <filesystem>

#include "engine/devices/synthetic_camera.h"

namespace engine {
namespace {

class NoCameraBackend final : public CameraBackend {
 public:
  std::vector<CameraDevice> devices() const override { return {}; }
  std::unique_ptr<CameraFeed> open(const std::string& deviceName, int, int) override {
    throw unknownCameraError(deviceName, {});
  }
};

std::unique_ptr<CameraBackend> makeStillImageBackend(const std::string& path, const CameraBackendNeeds& needs,
                                                     std::string& error) {
  if (path.empty()) {
    error = "camera 'image:' needs a picture file after the ':'";
    return nullptr;
  }
  // A missing loader is treated like a picture that cannot be read, as is a picture with no
  // content.
  std::optional<Image> picture = needs.loadImage ? needs.loadImage(path) : std::nullopt;
  if (!picture || picture->empty()) {
    error = "cannot read the camera picture '" + path + "'";
    return nullptr;
  }
  // A path ending in '/' has no file name, so the whole path stands in for it.
  std::string name = std::filesystem::path(path).filename().string();
  return std::make_unique<StillImageCameraBackend>(name.empty() ? path : name, std::move(*picture),
                                                   needs.textureMemory);
}

}  // namespace

std::unique_ptr<CameraBackend> makeCameraBackend(std::string_view text, const CameraBackendNeeds& needs,
                                                 std::string& error, std::string_view hostKinds) {
  constexpr std::string_view kImage = "image:";
  if (text == "none") return std::make_unique<NoCameraBackend>();
  if (text.starts_with(kImage)) return makeStillImageBackend(std::string(text.substr(kImage.size())), needs, error);

  // Without a separator find_first_of gives npos, and substr then keeps the whole text.
  std::string_view kind = text.substr(0, text.find_first_of(":;"));
  if (kind == "synthetic") {
    auto options = parseSyntheticCameraOptions(text, error);
    if (!options) return nullptr;
    return std::make_unique<SyntheticCameraBackend>(std::move(*options), needs.textureMemory);
  }
  error = "unknown camera '" + std::string(text) + "' (expected " + std::string(hostKinds) +
          (hostKinds.empty() ? "" : ", ") + "synthetic, image:PATH or none)";
  return nullptr;
}

}  // namespace engine

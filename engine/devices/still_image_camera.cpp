/*
 * Offers a single camera showing a fixed picture, by giving the general PaintedCameraFeed a
 * painter that only copies. Each open() builds a new feed whose painter has its own picture
 * member, so several can be open at once.
 */
#include "engine/devices/still_image_camera.h"

#include "engine/devices/painted_camera_feed.h"

namespace engine {
namespace {

class StillPainter final : public FramePainter {
 public:
  explicit StillPainter(const Image& picture) : picture_(picture) {}
  void paintInto(double, Image& frame, std::optional<double>) override { frame = picture_; }
  // Makes the feed stop painting after its first frame.
  bool animated() const override { return false; }

 private:
  Image picture_;
};

}  // namespace

StillImageCameraBackend::StillImageCameraBackend(std::string deviceName, Image picture,
                                                 std::shared_ptr<TextureMemory> textureMemory)
    : deviceName_(std::move(deviceName)), picture_(std::move(picture)), textureMemory_(std::move(textureMemory)) {}

std::vector<CameraDevice> StillImageCameraBackend::devices() const { return {{deviceName_, true}}; }

std::unique_ptr<CameraFeed> StillImageCameraBackend::open(const std::string& deviceName, int, int) {
  if (deviceName != deviceName_) throw unknownCameraError(deviceName, devices());
  // The default timing means no start delay and a rotation of 0.
  return std::make_unique<PaintedCameraFeed>(deviceName_, std::make_unique<StillPainter>(picture_), FeedTiming{},
                                             textureMemory_);
}

}  // namespace engine

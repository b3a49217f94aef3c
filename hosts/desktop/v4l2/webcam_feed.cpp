#include "hosts/desktop/v4l2/webcam_feed.h"

#include <stdexcept>

namespace hosts {

WebcamFeed::WebcamFeed(std::string deviceName, int rotationAngle, FrameStreamOpener openStream,
                       std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log)
    : deviceName_(std::move(deviceName)),
      rotationAngle_(rotationAngle),
      openStream_(std::move(openStream)),
      texture_(std::make_shared<engine::Texture>(engine::Image(kPlaceholderSize, kPlaceholderSize),
                                                 std::move(textureMemory), "camera:" + deviceName_)),
      log_(log) {}

void WebcamFeed::play() {
  if (stream_) return;
  try {
    stream_ = openStream_();
  } catch (const std::runtime_error& error) {
    log_.warning("webcam '" + deviceName_ + "' does not start: " + error.what());
  }
}

void WebcamFeed::update(double) {
  if (!stream_) return;
  FrameMailbox& mailbox = stream_->mailbox();
  // The last frame before a failure is still worth showing.
  if (auto frame = mailbox.take()) texture_->replace(std::move(*frame));
  if (auto failure = mailbox.failure()) {
    log_.warning("webcam '" + deviceName_ + "' stopped: " + *failure);
    stream_.reset();
  }
}

}  // namespace hosts

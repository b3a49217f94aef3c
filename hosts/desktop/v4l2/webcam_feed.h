#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/devices/camera_feed.h"
#include "hosts/desktop/v4l2/frame_mailbox.h"

namespace hosts {

// A running capture: frames (or the reason it ended) arrive in its mailbox
// until it is destroyed, which stops it.
class FrameStream {
 public:
  virtual ~FrameStream() = default;
  virtual FrameMailbox& mailbox() = 0;
};

// Starts a capture; throws std::runtime_error when the device cannot start.
using FrameStreamOpener = std::function<std::unique_ptr<FrameStream>()>;

// A camera feed whose frames come from a capture thread. play() starts a
// capture and stop() ends it, releasing the device; a capture that fails on
// its own (a webcam unplugged) stops the feed with one log line.
class WebcamFeed final : public engine::CameraFeed {
 public:
  WebcamFeed(std::string deviceName, int rotationAngle, FrameStreamOpener openStream,
             std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log);

  void play() override;
  void stop() override { stream_.reset(); }
  bool isPlaying() const override { return stream_ != nullptr; }
  int width() const override { return texture_->width(); }
  int height() const override { return texture_->height(); }
  int rotationAngle() const override { return rotationAngle_; }
  const std::string& deviceName() const override { return deviceName_; }
  engine::TexturePtr texture() const override { return texture_; }
  void update(double appTime) override;

 private:
  std::string deviceName_;
  int rotationAngle_;
  FrameStreamOpener openStream_;
  engine::TexturePtr texture_;
  engine::Log& log_;
  std::unique_ptr<FrameStream> stream_;
};

}  // namespace hosts

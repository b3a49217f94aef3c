#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/devices/camera_feed.h"

namespace engine {

// Draws the frames of a camera that has no hardware behind it.
class FramePainter {
 public:
  virtual ~FramePainter() = default;
  // Paints the frame to show at this frame time (seconds of app time) into
  // `frame`, a recycled picture, so that live frames need no new buffer each
  // time: the frame painted for `heldTime` when that is given (a painter may
  // then redraw only what changed), else one of any size and content.
  virtual void paintInto(double frameTime, Image& frame, std::optional<double> heldTime) = 0;
  Image paint(double frameTime) {
    Image frame;
    paintInto(frameTime, frame, std::nullopt);
    return frame;
  }
  // A still picture is painted once; an animated one at every frame time.
  virtual bool animated() const = 0;
};

struct FeedTiming {
  // Seconds between play() and the first frame, as a real camera takes to start.
  double startDelay = 0;
  double framesPerSecond = 30;
  int rotationAngle = 0;
};

// A camera feed whose frames come from a painter, paced like a real camera:
// frames flow startDelay seconds after each play() (a restarted camera starts
// up again) and at most framesPerSecond of them, however fast the engine runs.
class PaintedCameraFeed final : public CameraFeed {
 public:
  PaintedCameraFeed(std::string deviceName, std::unique_ptr<FramePainter> painter, FeedTiming timing,
                    std::shared_ptr<TextureMemory> textureMemory);

  void play() override;
  void stop() override;
  bool isPlaying() const override { return playing_; }
  int width() const override { return texture_->width(); }
  int height() const override { return texture_->height(); }
  int rotationAngle() const override { return timing_.rotationAngle; }
  const std::string& deviceName() const override { return deviceName_; }
  TexturePtr texture() const override { return texture_; }
  void update(double appTime) override;

 private:
  std::string deviceName_;
  std::unique_ptr<FramePainter> painter_;
  Image spare_;                       // the previous frame's pixels, painted over next time
  std::optional<double> spareFrame_;  // the frame number spare_ holds, if it holds one
  FeedTiming timing_;
  TexturePtr texture_;
  bool playing_ = false;
  std::optional<double> playStartedAt_;  // app time of the first update after play()
  std::optional<double> shownFrame_;     // whole frame number, kept as a double so any clock value fits
};

}  // namespace engine

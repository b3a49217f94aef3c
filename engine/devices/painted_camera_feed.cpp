/*
 * Paces a painter's frames by app time and trades two pictures with the texture, so painting goes
 * into the spare, not the picture on show.
 */
#include "engine/devices/painted_camera_feed.h"

#include <cmath>

namespace engine {

PaintedCameraFeed::PaintedCameraFeed(std::string deviceName, std::unique_ptr<FramePainter> painter, FeedTiming timing,
                                     std::shared_ptr<TextureMemory> textureMemory)
    : deviceName_(std::move(deviceName)),
      painter_(std::move(painter)),
      timing_(timing),
      texture_(std::make_shared<Texture>(Image(kPlaceholderSize, kPlaceholderSize), std::move(textureMemory),
                                         "camera:" + deviceName_)) {}

void PaintedCameraFeed::play() {
  if (playing_) return;
  playing_ = true;
  // Restarts the start delay; play() on a feed already playing returns above and leaves the delay
  // running.
  playStartedAt_.reset();
}

void PaintedCameraFeed::stop() { playing_ = false; }

void PaintedCameraFeed::update(double appTime) {
  // A clock that is not a number would make the frame index meaningless.
  if (!playing_ || !std::isfinite(appTime)) return;
  if (!playStartedAt_) playStartedAt_ = appTime;
  if (appTime - *playStartedAt_ < timing_.startDelay) return;
  if (shownFrame_ && !painter_->animated()) return;

  // Frames count from app time zero, not from play(): at 30 per second, 1.05 s gives floor(31.5) =
  // 31, painted for time 31/30.
  double frame = std::floor(appTime * timing_.framesPerSecond);
  if (frame == shownFrame_) return;
  Image next = std::move(spare_);
  std::optional<double> heldTime;
  if (spareFrame_) heldTime = *spareFrame_ / timing_.framesPerSecond;
  painter_->paintInto(frame / timing_.framesPerSecond, next, heldTime);
  spare_ = texture_->replace(std::move(next));
  spareFrame_ = shownFrame_;  // what the texture showed until now came back as the spare
  shownFrame_ = frame;
}

}  // namespace engine

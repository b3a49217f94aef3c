#pragma once
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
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

// What an opener throws when the webcam is not plugged in (now).
class WebcamMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Starts a capture; throws std::runtime_error (WebcamMissing when the webcam
// is not there) when the device cannot start. Runs on a worker thread.
using FrameStreamOpener = std::function<std::unique_ptr<FrameStream>()>;

// How a webcam feed watches its webcam, in app seconds.
struct WebcamTiming {
  double stallSeconds = 2;  // no frame for this long: the webcam is reopened
  double retrySeconds = 1;  // between attempts while it is missing or failing
};

// A camera feed whose frames come from a capture thread. The device is opened
// and closed on a worker thread, so a slow webcam never holds up a frame; the
// feed shows its placeholder (the app's waiting state) until the first frame.
// While it plays it looks after the webcam: one that is unplugged, fails or
// sends no frame for a while is opened again until it works, and
// trouble() says what is wrong meanwhile. stop() releases the device.
class WebcamFeed final : public engine::CameraFeed {
 public:
  WebcamFeed(std::string deviceName, int rotationAngle, FrameStreamOpener openStream,
             std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log, WebcamTiming timing = {});
  // Waits for an open still under way.
  ~WebcamFeed() override;

  void play() override;
  void stop() override;
  bool isPlaying() const override { return state_ != State::Stopped; }
  int width() const override { return texture_->width(); }
  int height() const override { return texture_->height(); }
  int rotationAngle() const override { return rotationAngle_; }
  const std::string& deviceName() const override { return deviceName_; }
  engine::TexturePtr texture() const override { return texture_; }
  engine::CameraTrouble trouble() const override { return trouble_; }
  void update(double appTime) override;

  // True while the worker is opening the device.
  bool opening() const { return state_ == State::Opening; }

 private:
  enum class State { Stopped, Opening, Live, Waiting };

  // Opens on the worker; `retired` is closed there first.
  void startOpening(std::unique_ptr<FrameStream> retired = nullptr);
  void finishOpening(double appTime);
  void followStream(double appTime);
  // The webcam is gone or will not start: try again later.
  void waitAndRetry(double appTime, engine::CameraTrouble trouble, const std::string& reason);

  std::string deviceName_;
  int rotationAngle_;
  FrameStreamOpener openStream_;
  engine::TexturePtr texture_;
  engine::Log& log_;
  WebcamTiming timing_;
  State state_ = State::Stopped;
  std::unique_ptr<FrameStream> stream_;
  double lastFrameAt_ = 0;
  double retryAt_ = 0;
  engine::CameraTrouble trouble_ = engine::CameraTrouble::None;
  std::string lastReason_;                             // logged once, not at every retry
  std::future<std::unique_ptr<FrameStream>> opening_;  // last, so it is waited for first
};

}  // namespace hosts

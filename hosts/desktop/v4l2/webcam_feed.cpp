/*
 * Runs a webcam as a state machine driven by update(), which the owner has to call regularly.
 * play() starts an open on a worker, update() collects its result, and a successful open goes
 * Live, where frames move from the stream's mailbox into the texture. A missing webcam, a failed
 * open or an ended stream leads to Waiting and a timed retry, while a stall goes straight back to
 * Opening.
 */
#include "hosts/desktop/v4l2/webcam_feed.h"

#include <chrono>

namespace hosts {

WebcamFeed::WebcamFeed(std::string deviceName, int rotationAngle, FrameStreamOpener openStream,
                       std::shared_ptr<engine::TextureMemory> textureMemory, engine::Log& log, WebcamTiming timing)
    : deviceName_(std::move(deviceName)),
      rotationAngle_(rotationAngle),
      openStream_(std::move(openStream)),
      texture_(std::make_shared<engine::Texture>(engine::Image(kPlaceholderSize, kPlaceholderSize),
                                                 std::move(textureMemory), "camera:" + deviceName_)),
      log_(log),
      timing_(timing) {}

WebcamFeed::~WebcamFeed() = default;

void WebcamFeed::play() {
  if (state_ != State::Stopped) return;
  // An open that was under way when the feed stopped still counts.
  if (opening_.valid()) {
    state_ = State::Opening;
    return;
  }
  startOpening();
}

void WebcamFeed::stop() {
  state_ = State::Stopped;
  stream_.reset();
  trouble_ = engine::CameraTrouble::None;
  lastReason_.clear();
}

void WebcamFeed::startOpening(std::unique_ptr<FrameStream> retired) {
  state_ = State::Opening;
  // No earlier open may be pending here, because overwriting its future would block until it
  // finished. play() checks for that, and update() gets here only after get() has emptied the
  // future. The lambda is mutable so that it can release the old stream before opening the new
  // one.
  opening_ = std::async(std::launch::async, [open = openStream_, retired = std::move(retired)]() mutable {
    retired.reset();
    return open();
  });
}

void WebcamFeed::update(double appTime) {
  // The zero wait only polls, so the caller is not held up. It also runs while stopped, so that an
  // abandoned open is collected.
  if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
    finishOpening(appTime);
  if (state_ == State::Waiting && appTime >= retryAt_) startOpening();
  if (state_ == State::Live) followStream(appTime);
}

void WebcamFeed::finishOpening(double appTime) {
  std::unique_ptr<FrameStream> stream;
  try {
    // get() rethrows what the opener threw on the worker, and either way leaves opening_ invalid,
    // ready for another open.
    stream = opening_.get();
  } catch (const WebcamMissing& missing) {
    if (state_ == State::Opening) waitAndRetry(appTime, engine::CameraTrouble::Disconnected, missing.what());
    return;
  } catch (const std::exception& error) {
    if (state_ == State::Opening)
      waitAndRetry(appTime, engine::CameraTrouble::NotStarting, std::string("does not start: ") + error.what());
    return;
  }
  if (state_ != State::Opening) return;  // stopped meanwhile: the capture ends here
  // A reason remains only after trouble during this play, since stop() clears it; a first
  // successful open logs nothing.
  if (!lastReason_.empty()) log_.info("webcam '" + deviceName_ + "' is back");
  stream_ = std::move(stream);
  state_ = State::Live;
  // The stall clock starts at the open, so a webcam that never delivers a first frame is caught
  // too.
  lastFrameAt_ = appTime;
  trouble_ = engine::CameraTrouble::None;
  lastReason_.clear();
}

void WebcamFeed::followStream(double appTime) {
  FrameMailbox& mailbox = stream_->mailbox();
  // The last frame before a failure is still worth showing.
  if (auto frame = mailbox.take()) {
    texture_->replace(std::move(*frame));
    lastFrameAt_ = appTime;
  }
  if (auto failure = mailbox.failure()) {
    stream_.reset();
    return waitAndRetry(appTime, engine::CameraTrouble::Disconnected, "stopped: " + *failure);
  }
  // With the default 2 s, a last frame at 10.0 leads to a reopen at the first update from 12.0 on.
  if (appTime - lastFrameAt_ < timing_.stallSeconds) return;
  std::string reason = "sent no frame for " + std::to_string(int(timing_.stallSeconds)) + " s; reopening it";
  log_.warning("webcam '" + deviceName_ + "' " + reason);
  lastReason_ = reason;
  trouble_ = engine::CameraTrouble::NotResponding;
  // The trouble stays set during this reopen and is cleared only once the open succeeds.
  startOpening(std::move(stream_));
}

void WebcamFeed::waitAndRetry(double appTime, engine::CameraTrouble trouble, const std::string& reason) {
  if (reason != lastReason_) log_.warning("webcam '" + deviceName_ + "' " + reason);
  lastReason_ = reason;
  trouble_ = trouble;
  state_ = State::Waiting;
  retryAt_ = appTime + timing_.retrySeconds;
}

}  // namespace hosts

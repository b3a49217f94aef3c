/*
 * Guards one frame slot and one failure reason with a single mutex, moving pictures through the
 * slot.
 */
#include "hosts/desktop/v4l2/frame_mailbox.h"

namespace hosts {

engine::Image FrameMailbox::post(engine::Image frame) {
  std::lock_guard lock(mutex_);
  engine::Image replaced = newest_ ? std::move(*newest_) : engine::Image();
  newest_ = std::move(frame);
  return replaced;
}

std::optional<engine::Image> FrameMailbox::take() {
  std::lock_guard lock(mutex_);
  std::optional<engine::Image> frame = std::move(newest_);
  // A moved-from optional still counts as holding a value, so without this the next take() would
  // return a hollow picture.
  newest_.reset();
  return frame;
}

void FrameMailbox::fail(std::string reason) {
  std::lock_guard lock(mutex_);
  if (!failure_) failure_ = std::move(reason);
}

std::optional<std::string> FrameMailbox::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

}  // namespace hosts

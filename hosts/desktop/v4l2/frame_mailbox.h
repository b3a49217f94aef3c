#pragma once
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/image.h"

namespace hosts {

// Hands the newest frame from a capture thread to the main thread. Neither
// side waits for the other beyond a move: an unread frame is replaced, not
// queued, so a slow main loop shows the newest picture and never a backlog.
class FrameMailbox {
 public:
  // Leaves `frame` as the newest and hands back the unread one it replaces
  // (an empty picture when there was none), so its memory can be reused.
  engine::Image post(engine::Image frame);
  // The newest frame, if one came since the last take.
  std::optional<engine::Image> take();

  // The capture has ended for good; the first reason given is kept.
  void fail(std::string reason);
  std::optional<std::string> failure() const;

 private:
  mutable std::mutex mutex_;
  std::optional<engine::Image> newest_;
  std::optional<std::string> failure_;
};

}  // namespace hosts

#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/image.h"

namespace engine {
class BackgroundWorker;
class FileSystem;
class Log;
}  // namespace engine

// Framing a photo off the main thread: its file read and decoded, the frame
// laid over it (frameImage), the result encoded and written whole under
// `target`. The photo must have the screen's size; otherwise nothing is
// written, with one log line. Thread-safe.
class FramingJob {
 public:
  enum class State { Working, Written, Failed };
  struct Request {
    std::string photo, target;
    std::shared_ptr<const engine::Image> frame;
    int screenWidth = 0, screenHeight = 0;
  };

  static std::shared_ptr<FramingJob> start(engine::BackgroundWorker& worker, engine::FileSystem& files,
                                           engine::Log& log, Request request);

  State state() const;
  const std::string& target() const { return request_.target; }

 private:
  FramingJob() = default;
  State run(engine::FileSystem& files, engine::Log& log);

  Request request_;
  mutable std::mutex mutex_;
  State state_ = State::Working;
};

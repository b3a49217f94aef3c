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

// The slow half of a capture, off the main thread: the whole screen written
// as the capture file, then the photo encoded and written whole under its
// unfinished name. The capture routine watches `state()` and renames the
// photo into place on the main thread, so a cancelled capture never leaves a
// photo behind, whatever moment it is cancelled at. Thread-safe.
class PhotoJob {
 public:
  enum class State { Working, Written, Failed, Cancelled };

  // Starts the job on the worker. `screen` is the capture as the screen showed
  // it and `photo` the window cut from it; with no `capturePath` only the
  // photo is written (a photo of the whole screen).
  static std::shared_ptr<PhotoJob> start(engine::BackgroundWorker& worker, engine::FileSystem& files, engine::Log& log,
                                         engine::Image screen, std::shared_ptr<const engine::Image> photo,
                                         std::string capturePath, std::string unfinishedPath);
  // A job that failed before it could start (e.g. the window outside the screen).
  static std::shared_ptr<PhotoJob> failed(std::string why);

  State state() const;
  std::string failure() const;
  const std::shared_ptr<const engine::Image>& photo() const { return photo_; }
  // The routine is gone: whatever the job wrote or will write is removed.
  void cancel();

 private:
  PhotoJob() = default;
  void run(engine::Image screen);
  void finish(State state, std::string failure = {});
  void removeFiles();  // with the lock held

  engine::FileSystem* files_ = nullptr;
  engine::Log* log_ = nullptr;
  std::shared_ptr<const engine::Image> photo_;
  std::string capturePath_;
  std::string unfinishedPath_;
  mutable std::mutex mutex_;
  State state_ = State::Working;
  std::string failure_;
};

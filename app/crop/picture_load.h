#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/assets/reduced_decode.h"

namespace engine {
class BackgroundWorker;
class FileSystem;
class Log;
}  // namespace engine

// Reads and decodes a picked picture off the main thread, at the working size
// that shows it (see decodeImageReduced). Only a regular file up to a size cap
// is read, so a FIFO, a device or a huge file neither blocks nor fills memory.
// The screen polls state() once a frame; a load it no longer wants is
// cancelled and its pixels dropped as soon as they exist. Thread-safe.
class PictureLoad {
 public:
  enum class State { Working, Done, Failed };

  static constexpr std::size_t kNajvisePajtova = std::size_t{256} << 20;

  static std::shared_ptr<PictureLoad> start(engine::BackgroundWorker& worker, engine::FileSystem& files,
                                            engine::Log& log, std::string path, engine::WorkingSize size);

  State state() const;
  // Why it failed; the file system or the decoder has logged the details.
  std::string failure() const;
  // The picture, once Done; the first call takes it.
  std::optional<engine::ReducedImage> take();
  void cancel();

 private:
  PictureLoad() = default;
  void run(engine::FileSystem& files, engine::Log& log, const std::string& path, engine::WorkingSize size);

  mutable std::mutex mutex_;
  State state_ = State::Working;
  bool cancelled_ = false;
  std::string failure_;
  std::optional<engine::ReducedImage> picture_;
};

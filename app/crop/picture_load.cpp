/*
 * Hands one read-and-decode task to a worker and lets the caller poll for its outcome. The two
 * threads share the state, the failure text, the picture and the cancelled flag, all under one
 * mutex, and run publishes its results in a single locked step.
 */
#include "app/crop/picture_load.h"

#include <utility>

#include "engine/core/background_worker.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"

using namespace engine;

std::shared_ptr<PictureLoad> PictureLoad::start(BackgroundWorker& worker, FileSystem& files, Log& log, std::string path,
                                                WorkingSize size) {
  std::shared_ptr<PictureLoad> load(new PictureLoad);
  // The task holds its own shared pointer, so the load survives a caller that lets go of it. files
  // and log are captured by reference and must outlive the task.
  worker.post([load, &files, &log, path = std::move(path), size] { load->run(files, log, path, size); });
  return load;
}

void PictureLoad::run(FileSystem& files, Log& log, const std::string& path, WorkingSize size) {
  {
    // The lock ends with this block, so polling and cancelling do not wait for the file or the
    // decoder.
    std::lock_guard lock(mutex_);
    if (cancelled_) return;
  }
  std::optional<ReducedImage> picture;
  std::string failure;
  if (std::unique_ptr<ByteSource> file = files.openFile(path, kNajvisePajtova)) {
    picture = decodeImageReduced(*file, path, log, size);
    if (!picture) failure = "it is no PNG or JPEG picture the app can decode";
  } else {
    failure = "it is no readable picture file of at most 256 MiB";
  }
  std::lock_guard lock(mutex_);
  // Cancelled during the decode: the local picture is dropped on return.
  if (cancelled_) return;
  state_ = picture ? State::Done : State::Failed;
  failure_ = std::move(failure);
  picture_ = std::move(picture);
}

PictureLoad::State PictureLoad::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

std::string PictureLoad::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

std::optional<ReducedImage> PictureLoad::take() {
  std::lock_guard lock(mutex_);
  // The exchange leaves an empty optional, so a second call returns nothing.
  return std::exchange(picture_, std::nullopt);
}

// state_ is not touched, so a load cancelled while working keeps reporting Working.
void PictureLoad::cancel() {
  std::lock_guard lock(mutex_);
  cancelled_ = true;
  picture_.reset();
}

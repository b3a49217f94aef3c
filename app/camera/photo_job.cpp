#include "app/camera/photo_job.h"

#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"

using namespace engine;

namespace {

// The capture file lives for a fraction of a second and nobody reads it (the
// photo is cut from memory): stored without compression, it costs a copy
// instead of most of the capture's time. The photo keeps the encoder's default.
constexpr int kCaptureFileLevel = 0;

std::string_view bytesOf(const std::vector<std::uint8_t>& png) {
  return {reinterpret_cast<const char*>(png.data()), png.size()};
}

}  // namespace

std::shared_ptr<PhotoJob> PhotoJob::start(BackgroundWorker& worker, FileSystem& files, Log& log, Image screen,
                                          std::shared_ptr<const Image> photo, std::string capturePath,
                                          std::string unfinishedPath) {
  std::shared_ptr<PhotoJob> job(new PhotoJob);
  job->files_ = &files;
  job->log_ = &log;
  job->photo_ = std::move(photo);
  job->capturePath_ = std::move(capturePath);
  job->unfinishedPath_ = std::move(unfinishedPath);
  worker.post([job, screen = std::move(screen)]() mutable { job->run(std::move(screen)); });
  return job;
}

std::shared_ptr<PhotoJob> PhotoJob::failed(std::string why) {
  std::shared_ptr<PhotoJob> job(new PhotoJob);
  job->finish(State::Failed, std::move(why));
  return job;
}

void PhotoJob::run(Image screen) {
  PngEncodeOptions fast;
  fast.compressionLevel = kCaptureFileLevel;
  fast.filter = PngFilter::None;
  if (state() == State::Cancelled) return;
  if (!capturePath_.empty() && !files_->writeFileAtomic(capturePath_, bytesOf(encodePng(screen, fast))))
    return finish(State::Failed, "the screen capture could not be written to " + capturePath_);
  screen = {};
  if (state() != State::Cancelled && !files_->writeFileAtomic(unfinishedPath_, bytesOf(encodePng(*photo_))))
    return finish(State::Failed, "the photo could not be written to " + unfinishedPath_);
  finish(State::Written);
}

void PhotoJob::finish(State state, std::string failure) {
  std::lock_guard lock(mutex_);
  if (state_ == State::Cancelled) {
    // Cancelled while writing: nothing of it may stay.
    removeFiles();
    return;
  }
  state_ = state;
  failure_ = std::move(failure);
}

void PhotoJob::cancel() {
  std::lock_guard lock(mutex_);
  // While the job still works, it removes what it writes when it ends.
  if (state_ != State::Working) removeFiles();
  state_ = State::Cancelled;
}

void PhotoJob::removeFiles() {
  if (!files_) return;
  for (const std::string* path : {&capturePath_, &unfinishedPath_})
    if (!path->empty() && files_->exists(*path)) files_->remove(*path);
}

PhotoJob::State PhotoJob::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

std::string PhotoJob::failure() const {
  std::lock_guard lock(mutex_);
  return failure_;
}

/*
 * Turns one request into one background task that reads, decodes, frames, encodes and writes a
 * picture, and leaves the outcome in a state the caller polls. The mutex guards only that state:
 * the request is filled in before the task is posted and only read afterwards, so run() and
 * target() use it without the lock.
 */
#include "app/result/framing_job.h"

#include <span>

#include "app/result/photo_frame.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/png_codec.h"
#include "engine/core/background_worker.h"
#include "engine/core/log.h"
#include "engine/platform/file_system.h"

using namespace engine;

std::shared_ptr<FramingJob> FramingJob::start(BackgroundWorker& worker, FileSystem& files, Log& log, Request request) {
  std::shared_ptr<FramingJob> job(new FramingJob);
  job->request_ = std::move(request);
  // The task holds the job through its own shared_ptr, so the job survives a caller that drops it.
  // The file system and the log are held by reference and must outlive the task.
  worker.post([job, &files, &log] {
    // Run without the lock, so state() never waits for file work.
    State done = job->run(files, log);
    std::lock_guard lock(job->mutex_);
    job->state_ = done;
  });
  return job;
}

FramingJob::State FramingJob::run(FileSystem& files, Log& log) {
  const Request& r = request_;
  auto refuse = [&](const std::string& why) {
    log.warning("result screen: " + r.photo + " not framed: " + why);
    return State::Failed;
  };
  auto bytes = files.readFile(r.photo, kPictureFileLimit);
  if (!bytes) return refuse("it cannot be read");
  auto photo =
      decodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), r.photo, log);
  if (!photo) return refuse("it is no picture");
  if (photo->width != r.screenWidth || photo->height != r.screenHeight)
    return refuse(std::to_string(photo->width) + "x" + std::to_string(photo->height) + " is not the screen's size");
  std::optional<Image> framed = r.frame ? frameImage(*r.frame, *photo) : std::nullopt;
  if (!framed) return refuse("the frame is missing or larger than the screen");
  std::vector<std::uint8_t> png = encodePng(*framed);
  if (!files.writeFileAtomic(r.target, {reinterpret_cast<const char*>(png.data()), png.size()}))
    return refuse("the framed picture could not be written to " + r.target);
  return State::Written;
}

FramingJob::State FramingJob::state() const {
  std::lock_guard lock(mutex_);
  return state_;
}

/*
 * Passes work between two threads through two lists under one mutex: decode() queues a request and
 * wakes the worker, work() decodes it and appends the result, and takeFinished() swaps the results
 * out. The decode itself runs without the lock, so callers wait only for short list operations.
 */
#include "app/gallery/photo_decoder.h"

#include <span>
#include <utility>

#include "engine/assets/image_decoder.h"

PhotoDecoder::PhotoDecoder(engine::Log& log) : log_(log), worker_([this](std::stop_token stop) { work(stop); }) {}

PhotoDecoder::~PhotoDecoder() {
  worker_.request_stop();
  wake_.notify_all();
}

void PhotoDecoder::decode(std::string path, std::int64_t version, std::string bytes) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({std::move(path), version, std::move(bytes)});
  }
  wake_.notify_one();
}

std::vector<PhotoDecoder::Decoded> PhotoDecoder::takeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

bool PhotoDecoder::idle() const {
  std::lock_guard lock(mutex_);
  return queue_.empty() && inHand_ == 0 && finished_.empty();
}

void PhotoDecoder::work(std::stop_token stop) {
  for (;;) {
    Request request;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      request = std::move(queue_.front());
      queue_.pop_front();
      // Counted under the same lock as the pop, so idle() cannot report true while a request is in
      // neither list.
      ++inHand_;
    }
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(request.bytes.data()), request.bytes.size());
    std::optional<engine::Image> image = engine::decodeImage(bytes, request.path, log_);
    std::lock_guard lock(mutex_);
    finished_.push_back({std::move(request.path), request.version, std::move(image)});
    --inHand_;
  }
}

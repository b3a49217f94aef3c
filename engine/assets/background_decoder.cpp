/*
 * Settles queued textures one by one on a thread started on demand; the queue holds weak
 * references, so waiting in it keeps no texture alive.
 */
#include "engine/assets/background_decoder.h"

namespace engine {

BackgroundDecoder::~BackgroundDecoder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void BackgroundDecoder::enqueue(const std::shared_ptr<Texture>& texture) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(texture);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
  }
  wake_.notify_one();
}

void BackgroundDecoder::run() {
  for (;;) {
    std::weak_ptr<Texture> next;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Checked before the queue, so shutdown drops the textures still waiting.
      if (stopping_) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Runs without the lock, so enqueue does not wait for a decode.
    if (const std::shared_ptr<Texture> texture = next.lock()) texture->settle();
  }
}

}  // namespace engine

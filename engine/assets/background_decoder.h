#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/assets/texture.h"

namespace engine {

// One thread that settles textures in the order they were queued, so that
// files the first frame does not show decode while it is made. Whoever needs
// a texture first settles it on the spot instead of waiting its turn. The
// thread starts with the first texture and stops with the decoder; textures
// released before their turn are skipped.
class BackgroundDecoder {
 public:
  BackgroundDecoder() = default;
  ~BackgroundDecoder();
  BackgroundDecoder(const BackgroundDecoder&) = delete;
  BackgroundDecoder& operator=(const BackgroundDecoder&) = delete;

  void enqueue(const std::shared_ptr<Texture>& texture);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<Texture>> queue_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine

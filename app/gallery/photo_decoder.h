#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"

// Decodes photo files off the main thread. The engine's thread pool runs
// blocking batches, so a decode there would still hold up the frame; this is
// one worker of our own that takes the bytes the main thread read, decodes
// them in order and leaves each result in a locked list that the main thread
// empties once a frame. Thread-safe; the destructor waits for the decode in
// hand and drops the queued ones.
class PhotoDecoder {
 public:
  struct Decoded {
    std::string path;
    std::int64_t version = 0;            // as handed in: which bytes of the path these were
    std::optional<engine::Image> image;  // nullopt: refused, with the decoder's log line
  };

  explicit PhotoDecoder(engine::Log& log);
  ~PhotoDecoder();
  PhotoDecoder(const PhotoDecoder&) = delete;
  PhotoDecoder& operator=(const PhotoDecoder&) = delete;

  void decode(std::string path, std::int64_t version, std::string bytes);
  std::vector<Decoded> takeFinished();
  // True when nothing is queued, in hand or waiting to be taken.
  bool idle() const;

 private:
  struct Request {
    std::string path;
    std::int64_t version = 0;
    std::string bytes;
  };
  void work(std::stop_token stop);

  engine::Log& log_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  std::deque<Request> queue_;
  std::vector<Decoded> finished_;
  int inHand_ = 0;
  std::jthread worker_;  // last: it starts after the fields it uses
};

#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// One thread for work that must not hold up a frame and need not be split
// (encoding and writing a photo). Jobs run one after another in the order
// they were posted. The destructor runs every job still queued before it
// returns, so work handed over just before the app quits is not lost.
// post() is thread-safe; a job that throws ends only itself.
class BackgroundWorker {
 public:
  BackgroundWorker();
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  void post(std::function<void()> job);
  // Blocks until every job posted so far has run (tests and shutdown).
  void waitIdle();

 private:
  void loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // a job is being run
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine

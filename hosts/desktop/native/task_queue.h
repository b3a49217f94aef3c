#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace hosts {

// Where the native side runs work that may take a while (a chooser open for
// minutes, an opener, a notification), so the app's frames never wait for it.
// Tasks run one after another in the order posted.
class TaskQueue {
 public:
  virtual ~TaskQueue() = default;
  virtual void post(std::function<void()> task) = 0;
};

// Runs each task at once, on the caller's thread: for tests.
class InlineTaskQueue final : public TaskQueue {
 public:
  void post(std::function<void()> task) override { task(); }
};

// One thread of its own. At destruction it either finishes what was posted
// (reminders scheduled as the app closes must reach the desktop) or lets the
// thread go, so that a chooser the user left open does not hold up the app's
// exit; tasks must then own everything they touch.
class WorkerThread final : public TaskQueue {
 public:
  enum class AtExit { Finish, LetGo };
  explicit WorkerThread(AtExit atExit);
  ~WorkerThread() override;
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  void post(std::function<void()> task) override;

 private:
  struct Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> tasks;
    bool closing = false;
  };
  static void work(const std::shared_ptr<Shared>& shared);

  AtExit atExit_;
  std::shared_ptr<Shared> shared_;
  std::thread thread_;
};

}  // namespace hosts

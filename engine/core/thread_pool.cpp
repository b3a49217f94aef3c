#include "engine/core/thread_pool.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Enough pieces per thread that uneven bands still keep every thread busy.
constexpr int kPiecesPerThread = 4;
}  // namespace

ThreadPool::ThreadPool(int threads) {
  if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  workers_.reserve(threads - 1);
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

bool ThreadPool::isOwnThread() const {
  const std::thread::id self = std::this_thread::get_id();
  if (submitter_.load() == self) return true;
  return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void ThreadPool::run(int taskCount, const std::function<void(int)>& task) {
  if (taskCount <= 0) return;
  if (workers_.empty() || taskCount == 1 || isOwnThread()) {
    std::exception_ptr failure;
    for (int i = 0; i < taskCount; ++i) {
      try {
        task(i);
      } catch (...) {
        if (!failure) failure = std::current_exception();
      }
    }
    if (failure) std::rethrow_exception(failure);
    return;
  }
  std::lock_guard submit(submitMutex_);
  {
    std::lock_guard lock(mutex_);
    task_ = &task;
    taskCount_ = taskCount;
    nextTask_ = 0;
    failure_ = nullptr;
    workersBusy_ = static_cast<int>(workers_.size());
    ++generation_;
  }
  submitter_ = std::this_thread::get_id();
  wake_.notify_all();
  drainTasks();

  std::exception_ptr failure;
  {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return workersBusy_ == 0; });
    task_ = nullptr;
    failure = std::exchange(failure_, nullptr);
  }
  submitter_ = std::thread::id{};
  if (failure) std::rethrow_exception(failure);
}

void ThreadPool::parallelFor(int count, const std::function<void(int, int)>& body, int grain) {
  if (count <= 0) return;
  grain = std::max(1, grain);
  const int pieces = std::max(1, std::min(count / grain, threadCount() * kPiecesPerThread));
  run(pieces, [&](int piece) {
    const int begin = static_cast<int>(static_cast<std::int64_t>(count) * piece / pieces);
    const int end = static_cast<int>(static_cast<std::int64_t>(count) * (piece + 1) / pieces);
    if (begin < end) body(begin, end);
  });
}

void ThreadPool::drainTasks() {
  for (int i = nextTask_++; i < taskCount_; i = nextTask_++) {
    try {
      (*task_)(i);
    } catch (...) {
      std::lock_guard lock(mutex_);
      if (!failure_) failure_ = std::current_exception();
    }
  }
}

void ThreadPool::workerLoop() {
  std::uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
    }
    drainTasks();
    {
      std::lock_guard lock(mutex_);
      if (--workersBusy_ == 0) finished_.notify_one();
    }
  }
}

}  // namespace engine

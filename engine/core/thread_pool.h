#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/spin_policy.h"

namespace engine {

// A fixed set of worker threads for data-parallel work (raster bands, colour
// grades). A batch blocks its caller until every task ran, and the caller works
// on it too, so a pool of one thread simply runs everything inline. Workers
// that run out of work spin for a moment before they sleep, so the batches of
// one frame find them awake, and longer while batches come close together
// (see SpinPolicy); a batch waits only for tasks that were taken,
// never for a worker that has not woken yet. Sleeping workers are woken as a
// tree: the submitter wakes one, and each woken worker wakes up to two more
// before it works, so the submitter pays one wake-up however many it wants.
// One batch runs at a time; a batch started from inside a task, or by a thread
// whose started batch is not joined yet, runs inline on that thread instead of
// waiting for the pool it already holds.
class ThreadPool {
 public:
  // A batch handed out by start(): it runs on the workers while the thread
  // that started it does something else, until that thread joins it. The
  // pool must outlive it.
  class Batch {
   public:
    Batch() = default;
    Batch(Batch&& other) noexcept;
    Batch& operator=(Batch&& other) noexcept;
    // Waits as join() does; a failure is lost then, so join to see it.
    ~Batch();

    // Runs the tasks no worker has taken yet on this thread, waits for the
    // taken ones and rethrows the first failure. Only on the thread that
    // started the batch; nothing once joined.
    void join();
    bool joinable() const { return pool_ != nullptr || failure_ != nullptr; }

   private:
    friend class ThreadPool;
    ThreadPool* pool_ = nullptr;  // while it runs on that pool's workers
    std::exception_ptr failure_;  // of a batch that ran inline at its start
  };

  // threads: how many threads share a batch, the caller included; 0 means
  // one per core this process may use (see usableCores()).
  explicit ThreadPool(int threads = 0);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  int threadCount() const { return static_cast<int>(workers_.size()) + 1; }

  // Runs task(i) for every i in [0, taskCount) and returns when all have run.
  // The first exception a task throws is rethrown here after the batch ends.
  // maxThreads (0: all) caps how many threads are woken for it, the caller
  // included, so that small work does not pay every worker's wake-up and spin;
  // workers still spinning from a batch just before may join in as well.
  void run(int taskCount, const std::function<void(int)>& task, int maxThreads = 0);

  // As run(), but returns at once: the tasks start on the workers and the
  // returned batch's join() finishes them. Until then other threads' batches
  // wait their turn and this thread's run inline. Where the pool cannot run
  // it beside this thread (one thread, or from inside a task) it runs here
  // before start returns.
  Batch start(int taskCount, std::function<void(int)> task, int maxThreads = 0);

  // Whether batches have been coming close together (frames drawn back to
  // back), so that the workers are spinning and join a batch without being
  // woken (see SpinPolicy).
  bool batchesComeClose() const { return workerSpin_.load(std::memory_order_relaxed) == SpinPolicy::kLongSpin.count(); }

  // Cuts [0, count) into contiguous ranges of at least `grain` items (or one
  // range when count is smaller), a few per thread for balance, and runs
  // body(begin, end) on each.
  void parallelFor(int count, const std::function<void(int begin, int end)>& body, int grain = 1);

 private:
  // Where a worker sleeps, alone, so that waking it wakes nobody else.
  struct alignas(64) Sleeper {
    std::mutex mutex;
    std::condition_variable signal;
    bool woken = false;
  };

  static std::exception_ptr runInline(int taskCount, const std::function<void(int)>& task);
  // Hands out tasks [0, taskCount) of `task`; the submit mutex is held.
  void begin(int taskCount, const std::function<void(int)>& task, int maxThreads);
  // Hands out the next turn of at most one batch word's tasks.
  void handOutTurn();
  // Drains and waits for every turn, then frees the pool for the next batch.
  std::exception_ptr finish();
  void workerLoop(int worker);
  void waitForBatch(int worker, std::uint32_t seen);
  // Wakes up to `limit` (a worker: two) of the sleepers the batch still wants.
  void wakeSome();
  void wakeSome(std::unique_lock<std::mutex>& idleLock, int limit);
  void wake(int worker);
  void waitForTasks(std::uint32_t taskCount);
  void drainTasks();
  bool isOwnThread() const;

  std::vector<std::thread> workers_;
  std::vector<std::unique_ptr<Sleeper>> sleepers_;  // one per worker
  std::mutex submitMutex_;                          // one batch at a time

  // The batch being handed out, in one word so that taking a task is one
  // compare-and-swap that fails for a batch that has moved on: see batch_state.
  std::atomic<std::uint64_t> batch_{0};
  std::atomic<std::uint32_t> tasksDone_{0};
  const std::function<void(int)>* task_ = nullptr;
  std::function<void(int)> startedTask_;  // a started batch's own copy
  int taskCount_ = 0, nextTurn_ = 0, turnFirst_ = 0, maxThreads_ = 0;
  // When the last batch ended, and how close the batches have come: both
  // under the submit mutex. Workers read the spin it gives from workerSpin_.
  std::chrono::steady_clock::time_point lastBatchEnd_{};
  SpinPolicy spinPolicy_;
  std::atomic<std::int64_t> workerSpin_{SpinPolicy::kShortSpin.count()};

  // Bumped for every batch and at shutdown; workers that spin watch it.
  std::atomic<std::uint32_t> wakeups_{0};
  std::atomic<bool> stopping_{false};
  // The workers asleep, and how many of them the current batch still wants.
  std::mutex idleMutex_;
  std::vector<int> idle_;
  std::atomic<int> wakesWanted_{0};  // written under idleMutex_

  std::mutex failureMutex_;
  std::exception_ptr failure_;
  std::atomic<std::thread::id> submitter_{};
};

}  // namespace engine

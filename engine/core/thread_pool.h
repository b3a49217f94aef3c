#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of worker threads for data-parallel work (raster bands, colour
// grades). A batch blocks its caller until every task ran, and the caller works
// on it too, so a pool of one thread simply runs everything inline. Workers
// that run out of work spin for a moment before they sleep, so the batches of
// one frame find them awake; a batch waits only for tasks that were taken,
// never for a worker that has not woken yet. One batch runs at a time; a batch
// started from inside a task runs inline on that thread instead of waiting
// for the pool it already belongs to.
class ThreadPool {
 public:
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

  // Cuts [0, count) into contiguous ranges of at least `grain` items (or one
  // range when count is smaller), a few per thread for balance, and runs
  // body(begin, end) on each.
  void parallelFor(int count, const std::function<void(int begin, int end)>& body, int grain = 1);

 private:
  void workerLoop();
  void waitForBatch(std::uint32_t seen);
  void wakeSleepers(int wanted);
  void waitForTasks(std::uint32_t taskCount);
  void drainTasks();
  bool isOwnThread() const;

  std::vector<std::thread> workers_;
  std::mutex submitMutex_;  // one batch at a time

  // The batch being handed out, in one word so that taking a task is one
  // compare-and-swap that fails for a batch that has moved on: see batch_state.
  std::atomic<std::uint64_t> batch_{0};
  std::atomic<std::uint32_t> tasksDone_{0};
  const std::function<void(int)>* task_ = nullptr;

  // Bumped for every batch and at shutdown. Sleeping workers wait for a change
  // on the condition (std::atomic's wait would first yield the CPU a dozen
  // times, a system call each, for every worker and batch).
  std::atomic<std::uint32_t> wakeups_{0};
  std::atomic<int> sleepers_{0};
  std::mutex sleepMutex_;
  std::condition_variable wakeSignal_;
  std::atomic<bool> stopping_{false};

  std::mutex failureMutex_;
  std::exception_ptr failure_;
  std::atomic<std::thread::id> submitter_{};
};

}  // namespace engine

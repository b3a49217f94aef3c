#include "engine/core/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/usable_cores.h"

namespace engine {

namespace {

// Enough pieces per thread that uneven bands still keep every thread busy.
constexpr int kPiecesPerThread = 4;
// Longer than the serial work between the batches of a frame, short enough
// that an idle app does not keep cores busy.
constexpr auto kSpinTime = std::chrono::microseconds(50);

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// Spins until done() or kSpinTime passed; true when done.
template <typename Done>
bool spinFor(const Done& done) {
  const auto until = std::chrono::steady_clock::now() + kSpinTime;
  for (;;) {
    for (int i = 0; i < 64; ++i) {
      if (done()) return true;
      cpuRelax();
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

// A batch in one 64-bit word: its number (16 bits), its task count (24) and
// the next task to take (24). A worker that wakes late still sees an old
// word's number and fails to take from it.
namespace batch_state {
constexpr std::uint64_t kFieldMask = (1u << 24) - 1;
constexpr int kMaxTasks = static_cast<int>(kFieldMask);
std::uint64_t make(std::uint64_t number, std::uint64_t count) { return number << 48 | count << 24; }
std::uint64_t number(std::uint64_t word) { return word >> 48; }
std::uint32_t count(std::uint64_t word) { return static_cast<std::uint32_t>(word >> 24 & kFieldMask); }
std::uint32_t next(std::uint64_t word) { return static_cast<std::uint32_t>(word & kFieldMask); }
}  // namespace batch_state

}  // namespace

ThreadPool::ThreadPool(int threads) {
  if (threads <= 0) threads = usableCores();
  workers_.reserve(threads - 1);
  for (int i = 1; i < threads; ++i) workers_.emplace_back([this] { workerLoop(); });
}

ThreadPool::~ThreadPool() {
  stopping_ = true;
  wakeups_.fetch_add(1);
  {
    std::lock_guard lock(sleepMutex_);
    wakeSignal_.notify_all();
  }
  for (std::thread& worker : workers_) worker.join();
}

bool ThreadPool::isOwnThread() const {
  const std::thread::id self = std::this_thread::get_id();
  if (submitter_.load() == self) return true;
  return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

void ThreadPool::run(int taskCount, const std::function<void(int)>& task, int maxThreads) {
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
  // Larger batches go out in turns of the most one word can count.
  for (int first = 0; first < taskCount; first += batch_state::kMaxTasks) {
    const int count = std::min(taskCount - first, batch_state::kMaxTasks);
    const std::function<void(int)> part = [&](int i) { task(first + i); };
    const std::function<void(int)>& batchTask = first == 0 && count == taskCount ? task : part;
    task_ = &batchTask;
    tasksDone_.store(0);
    batch_.store(batch_state::make(batch_state::number(batch_.load()) + 1, count));
    wakeups_.fetch_add(1);
    wakeSleepers(maxThreads > 0 ? std::min(maxThreads, count) - 1 : count - 1);
    submitter_ = std::this_thread::get_id();
    drainTasks();
    waitForTasks(count);
    submitter_ = std::thread::id{};
  }
  task_ = nullptr;
  std::exception_ptr failure;
  {
    std::lock_guard lock(failureMutex_);
    failure = std::exchange(failure_, nullptr);
  }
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
  std::uint64_t word = batch_.load(std::memory_order_acquire);
  while (batch_state::next(word) < batch_state::count(word)) {
    if (!batch_.compare_exchange_weak(word, word + 1, std::memory_order_acq_rel)) continue;
    // Taken: this batch cannot end before the task is counted done, so task_ is its own.
    try {
      (*task_)(static_cast<int>(batch_state::next(word)));
    } catch (...) {
      std::lock_guard lock(failureMutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    if (tasksDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == batch_state::count(word)) tasksDone_.notify_one();
    word = batch_.load(std::memory_order_acquire);
  }
}

void ThreadPool::waitForTasks(std::uint32_t taskCount) {
  if (spinFor([&] { return tasksDone_.load(std::memory_order_acquire) == taskCount; })) return;
  for (std::uint32_t done = tasksDone_.load(); done != taskCount; done = tasksDone_.load()) tasksDone_.wait(done);
}

void ThreadPool::waitForBatch(std::uint32_t seen) {
  if (spinFor([&] { return wakeups_.load(std::memory_order_acquire) != seen; })) return;
  std::unique_lock lock(sleepMutex_);
  // Counted before the last look, and the submitter bumps wakeups_ before it
  // counts sleepers, so one of the two always sees the other; the submitter
  // notifies under the lock, so a worker between its look and its sleep is
  // not missed.
  sleepers_.fetch_add(1);
  wakeSignal_.wait(lock, [&] { return wakeups_.load() != seen; });
  sleepers_.fetch_sub(1);
}

void ThreadPool::wakeSleepers(int wanted) {
  const int sleeping = sleepers_.load();
  if (sleeping == 0 || wanted <= 0) return;
  std::lock_guard lock(sleepMutex_);
  if (wanted >= sleeping) {
    wakeSignal_.notify_all();
    return;
  }
  for (int i = 0; i < wanted; ++i) wakeSignal_.notify_one();
}

void ThreadPool::workerLoop() {
  // The count at construction, so that a batch or the shutdown that came
  // before this thread first ran is still noticed.
  std::uint32_t seen = 0;
  for (;;) {
    waitForBatch(seen);
    seen = wakeups_.load();
    if (stopping_) return;
    drainTasks();
  }
}

}  // namespace engine

#include "engine/core/thread_pool.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/usable_cores.h"

namespace engine {

namespace {

// Enough pieces per thread that uneven bands still keep every thread busy.
constexpr int kPiecesPerThread = 4;
// Sleepers each woken worker wakes before it works: a tree whose depth grows
// with the log of the workers. The submitter wakes one only, since a wake-up
// costs its caller over 10 us on some machines (virtual ones).
constexpr int kWakesByWorker = 2;
constexpr int kWakesBySubmitter = 1;

void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

// Spins until done() or `time` passed; true when done.
template <typename Done>
bool spinFor(std::chrono::nanoseconds time, const Done& done) {
  const auto until = std::chrono::steady_clock::now() + time;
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

ThreadPool::Batch::Batch(Batch&& other) noexcept
    : pool_(std::exchange(other.pool_, nullptr)), failure_(std::exchange(other.failure_, nullptr)) {}

ThreadPool::Batch& ThreadPool::Batch::operator=(Batch&& other) noexcept {
  if (this != &other) {
    if (pool_) pool_->finish();
    pool_ = std::exchange(other.pool_, nullptr);
    failure_ = std::exchange(other.failure_, nullptr);
  }
  return *this;
}

ThreadPool::Batch::~Batch() {
  if (pool_) pool_->finish();
}

void ThreadPool::Batch::join() {
  std::exception_ptr failure = std::exchange(failure_, nullptr);
  if (ThreadPool* pool = std::exchange(pool_, nullptr)) failure = pool->finish();
  if (failure) std::rethrow_exception(failure);
}

ThreadPool::ThreadPool(int threads) {
  if (threads <= 0) threads = usableCores();
  workers_.reserve(threads - 1);
  idle_.reserve(threads - 1);
  for (int i = 1; i < threads; ++i) sleepers_.push_back(std::make_unique<Sleeper>());
  for (int i = 0; i < threads - 1; ++i) workers_.emplace_back([this, i] { workerLoop(i); });
}

ThreadPool::~ThreadPool() {
  stopping_ = true;
  wakeups_.fetch_add(1);
  std::vector<int> asleep;
  {
    std::lock_guard lock(idleMutex_);
    asleep.swap(idle_);
  }
  for (int worker : asleep) wake(worker);
  for (std::thread& worker : workers_) worker.join();
}

bool ThreadPool::isOwnThread() const {
  const std::thread::id self = std::this_thread::get_id();
  if (submitter_.load() == self) return true;
  return std::any_of(workers_.begin(), workers_.end(), [&](const std::thread& t) { return t.get_id() == self; });
}

std::exception_ptr ThreadPool::runInline(int taskCount, const std::function<void(int)>& task) {
  std::exception_ptr failure;
  for (int i = 0; i < taskCount; ++i) {
    try {
      task(i);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  return failure;
}

void ThreadPool::run(int taskCount, const std::function<void(int)>& task, int maxThreads) {
  if (taskCount <= 0) return;
  std::exception_ptr failure;
  if (workers_.empty() || taskCount == 1 || isOwnThread()) {
    failure = runInline(taskCount, task);
  } else {
    submitMutex_.lock();
    begin(taskCount, task, maxThreads);
    failure = finish();
  }
  if (failure) std::rethrow_exception(failure);
}

ThreadPool::Batch ThreadPool::start(int taskCount, std::function<void(int)> task, int maxThreads) {
  Batch batch;
  if (taskCount <= 0) return batch;
  if (workers_.empty() || isOwnThread()) {
    batch.failure_ = runInline(taskCount, task);
    return batch;
  }
  submitMutex_.lock();
  startedTask_ = std::move(task);
  begin(taskCount, startedTask_, maxThreads);
  batch.pool_ = this;
  return batch;
}

void ThreadPool::begin(int taskCount, const std::function<void(int)>& task, int maxThreads) {
  task_ = &task;
  taskCount_ = taskCount;
  nextTurn_ = 0;
  maxThreads_ = maxThreads;
  submitter_ = std::this_thread::get_id();
  spinPolicy_.batchBegan(std::chrono::steady_clock::now() - lastBatchEnd_);
  workerSpin_.store(spinPolicy_.spinTime().count(), std::memory_order_relaxed);
  handOutTurn();
}

void ThreadPool::handOutTurn() {
  // Larger batches go out in turns of the most one word can count.
  const int count = std::min(taskCount_ - nextTurn_, batch_state::kMaxTasks);
  turnFirst_ = nextTurn_;
  nextTurn_ += count;
  tasksDone_.store(0);
  batch_.store(batch_state::make(batch_state::number(batch_.load()) + 1, count));
  wakeups_.fetch_add(1);
  // No worker goes to sleep after the bump, so the sleepers listed now are
  // all there are to wake; when none is, the workers need not look.
  const int helpers = (maxThreads_ > 0 ? std::min(maxThreads_, count) : count) - 1;
  std::unique_lock lock(idleMutex_);
  wakesWanted_ = std::min(helpers, static_cast<int>(idle_.size()));
  wakeSome(lock, kWakesBySubmitter);
}

std::exception_ptr ThreadPool::finish() {
  for (;;) {
    drainTasks();
    waitForTasks(batch_state::count(batch_.load()));
    if (nextTurn_ == taskCount_) break;
    handOutTurn();
  }
  if (wakesWanted_.load() > 0) {
    // Workers woken from now on would only spin: stop the tree.
    std::lock_guard lock(idleMutex_);
    wakesWanted_ = 0;
  }
  submitter_ = std::thread::id{};
  lastBatchEnd_ = std::chrono::steady_clock::now();
  task_ = nullptr;
  startedTask_ = nullptr;
  std::exception_ptr failure;
  {
    std::lock_guard lock(failureMutex_);
    failure = std::exchange(failure_, nullptr);
  }
  submitMutex_.unlock();
  return failure;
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
    // Taken: this turn cannot end before the task is counted done, so task_
    // and turnFirst_ are its own.
    try {
      (*task_)(turnFirst_ + static_cast<int>(batch_state::next(word)));
    } catch (...) {
      std::lock_guard lock(failureMutex_);
      if (!failure_) failure_ = std::current_exception();
    }
    if (tasksDone_.fetch_add(1, std::memory_order_acq_rel) + 1 == batch_state::count(word)) tasksDone_.notify_one();
    word = batch_.load(std::memory_order_acquire);
  }
}

void ThreadPool::waitForTasks(std::uint32_t taskCount) {
  // Taken tasks end soon; only a long one is worth sleeping through.
  if (spinFor(SpinPolicy::kShortSpin, [&] { return tasksDone_.load(std::memory_order_acquire) == taskCount; })) return;
  for (std::uint32_t done = tasksDone_.load(); done != taskCount; done = tasksDone_.load()) tasksDone_.wait(done);
}

void ThreadPool::waitForBatch(int worker, std::uint32_t seen) {
  const std::chrono::nanoseconds spin(workerSpin_.load(std::memory_order_relaxed));
  if (spinFor(spin, [&] { return wakeups_.load(std::memory_order_acquire) != seen; })) return;
  {
    // The submitter bumps wakeups_ before it looks for sleepers under this
    // lock, so a worker either sees the bump here or is in the list it reads.
    std::lock_guard lock(idleMutex_);
    if (wakeups_.load() != seen) return;
    idle_.push_back(worker);
  }
  Sleeper& sleeper = *sleepers_[worker];
  std::unique_lock lock(sleeper.mutex);
  sleeper.signal.wait(lock, [&] { return sleeper.woken; });
  sleeper.woken = false;
}

void ThreadPool::wakeSome() {
  // Read without the lock: a worker woken through the tree sees the count its
  // waker saw, or less.
  if (wakesWanted_.load(std::memory_order_relaxed) <= 0) return;
  std::unique_lock lock(idleMutex_);
  wakeSome(lock, kWakesByWorker);
}

void ThreadPool::wakeSome(std::unique_lock<std::mutex>& idleLock, int limit) {
  int picked[kWakesByWorker];
  int count = 0;
  for (; count < limit && wakesWanted_.load() > 0 && !idle_.empty(); ++count) {
    picked[count] = idle_.back();
    idle_.pop_back();
    wakesWanted_.fetch_sub(1);
  }
  idleLock.unlock();
  for (int i = 0; i < count; ++i) wake(picked[i]);
}

void ThreadPool::wake(int worker) {
  Sleeper& sleeper = *sleepers_[worker];
  {
    std::lock_guard lock(sleeper.mutex);
    sleeper.woken = true;
  }
  // Outside the lock, so the woken worker does not block on it at once.
  sleeper.signal.notify_one();
}

void ThreadPool::workerLoop(int worker) {
  // The count at construction, so that a batch or the shutdown that came
  // before this thread first ran is still noticed.
  std::uint32_t seen = 0;
  for (;;) {
    waitForBatch(worker, seen);
    seen = wakeups_.load();
    if (stopping_) return;
    wakeSome();
    drainTasks();
  }
}

}  // namespace engine

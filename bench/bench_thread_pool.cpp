// What handing out a batch costs, apart from its work: a batch of empty tasks
// while the workers still spin from the last one, and once they sleep (as at
// the start of every frame); and how long until every worker of a sleeping
// pool runs a task at once, the time the wake-up takes to reach them all.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/thread_pool.h"

namespace {

using Clock = std::chrono::steady_clock;

// Well past the workers' spin, so they are asleep when the batch comes.
void letWorkersSleep() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

void BM_EmptyBatchAwake(benchmark::State& state) {
  engine::ThreadPool pool(static_cast<int>(state.range(0)));
  const int tasks = pool.threadCount();
  for (auto _ : state) pool.run(tasks, [](int) {});
  state.counters["threads"] = tasks;
}

// Times `task` run on every thread of the pool as one batch, from workers asleep.
template <class Task>
void timeBatchFromSleep(benchmark::State& state, const Task& task) {
  engine::ThreadPool pool(static_cast<int>(state.range(0)));
  const int tasks = pool.threadCount();
  for (auto _ : state) {
    letWorkersSleep();
    const auto start = Clock::now();
    pool.run(tasks, [&](int) { task(tasks); });
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
  }
  state.counters["threads"] = tasks;
}

void BM_EmptyBatchAsleep(benchmark::State& state) {
  timeBatchFromSleep(state, [](int) {});
}

// Until every thread has arrived: the wake-up of the last worker.
void BM_AllWorkersUpFromSleep(benchmark::State& state) {
  std::atomic<long> arrived{0};
  timeBatchFromSleep(state, [&](int tasks) {
    // Each round adds exactly `tasks` arrivals, so its last one ends a multiple of them.
    const long mine = ++arrived, roundEnd = (mine + tasks - 1) / tasks * tasks;
    while (arrived.load() < roundEnd) {
    }
  });
}

// 0: one thread per usable core.
BENCHMARK(BM_EmptyBatchAwake)->Arg(4)->Arg(0)->ArgName("threads")->Unit(benchmark::kMicrosecond)->UseRealTime();
// A fixed count: each round sleeps a millisecond, which manual time leaves out.
void fromSleep(benchmark::internal::Benchmark* b) {
  b->Arg(4)->Arg(0)->ArgName("threads")->Iterations(2000)->Unit(benchmark::kMicrosecond)->UseManualTime();
}
BENCHMARK(BM_EmptyBatchAsleep)->Apply(fromSleep);
BENCHMARK(BM_AllWorkersUpFromSleep)->Apply(fromSleep);

}  // namespace

BENCHMARK_MAIN();

/*
 * Checks that ThreadPool runs each task exactly once, whatever the thread count, and how batches
 * from one or several threads share it. Most tests count hits per task in atomics that live on the
 * caller's stack, which works because run, parallelFor and join return only when the tasks are
 * done. Other tests cover failures, nested and started batches, waking, shutdown and the default
 * thread count taken from the CPU mask and the cgroup quota.
 */
#include "engine/core/thread_pool.h"
#include "engine/core/usable_cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

class ThreadPoolSizes : public ::testing::TestWithParam<int> {};

TEST_P(ThreadPoolSizes, RunsEveryTaskOnce) {
  ThreadPool pool(GetParam());
  EXPECT_EQ(pool.threadCount(), GetParam());
  for (int count : {0, 1, 7, 1000})
    for (int maxThreads : {0, 1, 2}) {  // all threads, the caller alone, the caller and one worker
      // One counter per task, so that a task run twice and another missed cannot cancel out as
      // they would in a single total.
      std::vector<std::atomic<int>> hits(count);
      pool.run(
          count, [&](int i) { hits[i]++; }, maxThreads);
      for (int i = 0; i < count; ++i)
        ASSERT_EQ(hits[i].load(), 1) << "task " << i << " of " << count << ", at most " << maxThreads << " threads";
    }
}

TEST_P(ThreadPoolSizes, ParallelForCoversTheRangeInPiecesOfAtLeastTheGrain) {
  ThreadPool pool(GetParam());
  // The grain is a lower bound on piece length: 37 items with grain 10 allow at most three pieces.
  // With 5 items and grain 100 no piece can be that long, so the bound drops to the count and one
  // piece of 5 is expected.
  for (auto [count, grain] : {std::pair{1, 1}, {100, 1}, {1000, 16}, {37, 10}, {5, 100}}) {
    std::vector<std::atomic<int>> hits(count);
    std::atomic<int> shortPieces{0};
    pool.parallelFor(
        count,
        [&](int begin, int end) {
          if (end - begin < std::min(grain, count)) shortPieces++;
          for (int i = begin; i < end; ++i) hits[i]++;
        },
        grain);
    for (int i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << i << " of " << count;
    EXPECT_EQ(shortPieces.load(), 0) << "count " << count << " grain " << grain;
  }
}

// A throwing task does not cancel its batch: all 50 run, then the exception surfaces on the
// calling thread. The second batch shows that no failure is carried over.
TEST_P(ThreadPoolSizes, RethrowsTheFirstFailureAndStaysUsable) {
  ThreadPool pool(GetParam());
  std::atomic<int> ran{0};
  EXPECT_THROW(pool.run(50,
                        [&](int i) {
                          ran++;
                          if (i == 13) throw std::runtime_error("task failed");
                        }),
               std::runtime_error);
  EXPECT_EQ(ran.load(), 50);  // the other tasks still ran
  std::atomic<int> after{0};
  pool.run(10, [&](int) { after++; });
  EXPECT_EQ(after.load(), 10);
}

// A task that submits to its own pool must do that work itself; waiting for workers that are all
// busy with the outer batch could block for ever. 8 outer tasks times 10 items give 80.
TEST_P(ThreadPoolSizes, NestedBatchesRunInline) {
  ThreadPool pool(GetParam());
  std::atomic<int> inner{0};
  pool.run(8, [&](int) { pool.parallelFor(10, [&](int b, int e) { inner += e - b; }); });
  EXPECT_EQ(inner.load(), 80);
}

TEST_P(ThreadPoolSizes, AStartedBatchRunsBesideItsCallerUntilJoined) {
  ThreadPool pool(GetParam());
  for (int count : {0, 1, 7, 1000}) {
    std::vector<std::atomic<int>> hits(count);
    ThreadPool::Batch batch = pool.start(count, [&](int i) { hits[i]++; });
    // Meanwhile this thread's own batches run inline, not behind the started one.
    std::atomic<int> inner{0};
    // The open batch holds the pool until this same thread joins it, so queuing here would
    // deadlock.
    pool.run(10, [&](int) { inner++; });
    EXPECT_EQ(inner.load(), 10);
    batch.join();
    EXPECT_FALSE(batch.joinable());
    for (int i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << "task " << i << " of " << count;
  }
  ThreadPool::Batch failing = pool.start(20, [](int i) {
    if (i == 3) throw std::runtime_error("task failed");
  });
  EXPECT_THROW(failing.join(), std::runtime_error) << "rethrown at the join, also when it ran at the start";
  std::atomic<int> ran{0};
  {
    // The destructor waits for the tasks but has no caller to hand the exception to, so the
    // failure is dropped. `ran` sits outside the block because the tasks still write to it during
    // that wait.
    ThreadPool::Batch dropped = pool.start(50, [&](int i) {
      ran++;
      if (i == 0) throw std::runtime_error("lost with the batch");
    });
  }
  EXPECT_EQ(ran.load(), 50) << "a batch dropped unjoined is waited for";
}

// One thread means no workers at all, two means the caller and one worker, eight a real crowd.
INSTANTIATE_TEST_SUITE_P(Threads, ThreadPoolSizes, ::testing::Values(1, 2, 8));

TEST(ThreadPool, DefaultsToTheCoresThisProcessMayUse) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(ThreadPool().threadCount(), usableCores());
  // Not an equality, since a CPU quota can lower the count below the affinity mask.
  EXPECT_LE(usableCores(), CPU_COUNT(&all));
  // As under `taskset -c N`: one allowed CPU, whatever the machine has.
  cpu_set_t one;
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &all)) {
      CPU_SET(cpu, &one);
      break;
    }
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  const int threads = ThreadPool().threadCount();
  // The mask is restored before the check, so later tests, and threads they create, are not left
  // on one CPU.
  sched_setaffinity(0, sizeof all, &all);
  EXPECT_EQ(threads, 1);
}

TEST(UsableCores, ReadsTheCgroupQuotaRoundedUp) {
  // Each line is a quota and a period: 150000 / 100000 is 1.5 and becomes 2, 50000 / 100000
  // becomes 1. No limit, a missing field, a negative quota, a zero period or stray letters give no
  // value rather than a guess.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"200000 100000", 2},         {"150000 100000", 2},       {"50000 100000", 1},
      {"max 100000", std::nullopt}, {"", std::nullopt},         {"100000", std::nullopt},
      {"-1 100000", std::nullopt},  {"100000 0", std::nullopt}, {"12x 100", std::nullopt}};
  for (const auto& [line, cores] : cases) EXPECT_EQ(coresOfCpuMax(line), cores) << '"' << line << '"';
}

TEST(ThreadPool, BatchesBackToBackFromOneThreadSeeEveryTask) {
  // Workers that are still finishing one batch, or wake late, must neither
  // take a task of the next batch twice nor miss one.
  ThreadPool pool(8);
  for (int round = 0; round < 2000; ++round) {
    // Sizes cycle from 1 to 40, so batches both smaller and larger than the pool follow each other
    // closely.
    const int count = 1 + round % 40;
    std::vector<std::atomic<int>> hits(count);
    pool.run(count, [&](int i) { hits[i]++; });
    for (int i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << "round " << round << " task " << i;
  }
}

TEST(ThreadPool, SingleThreadRunsOnTheCaller) {
  ThreadPool pool(1);
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
  // A plain bool is enough here, as the tasks run one after another on the calling thread.
  pool.run(20, [&](int) { elsewhere |= std::this_thread::get_id() != caller; });
  EXPECT_FALSE(elsewhere);
}

TEST(ThreadPool, BatchesFromSeveralThreadsTakeTurns) {
  ThreadPool pool(4);
  std::atomic<int> total{0};
  std::vector<std::thread> submitters;
  for (int s = 0; s < 4; ++s)
    submitters.emplace_back([&] {
      for (int round = 0; round < 50; ++round) pool.run(16, [&](int) { total++; });
    });
  for (std::thread& t : submitters) t.join();
  EXPECT_EQ(total.load(), 4 * 50 * 16);
}

TEST(ThreadPool, OtherThreadsBatchesWaitForAStartedBatchsJoin) {
  ThreadPool pool(4);
  std::atomic<bool> joined{false}, ranAfterJoin{true};
  ThreadPool::Batch batch = pool.start(8, [](int) {});
  std::thread other([&] { pool.run(4, [&](int) { ranAfterJoin = ranAfterJoin && joined; }); });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Set before the join, because the other thread's tasks may start the moment join releases the
  // pool. The sleep above gives that thread time to submit and start waiting.
  joined = true;
  batch.join();
  other.join();
  EXPECT_TRUE(ranAfterJoin.load());
}

TEST(ThreadPool, EverySleepingWorkerABatchWantsComesUp) {
  // Each task holds its thread until all of them run at once, so a worker
  // the wake-up tree missed would leave the batch waiting.
  for (int threads : {2, 3, 8, 15}) {
    ThreadPool pool(threads);
    for (int round = 0; round < 5; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // long enough for the workers to sleep
      std::atomic<int> arrived{0};
      std::atomic<bool> together{true};
      pool.run(threads, [&](int) {
        arrived++;
        // The deadline turns a missed wake-up into a failed check instead of a hang. The caller
        // takes one of the tasks, so a pool of 3 needs both its workers.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (arrived.load() < threads)
          if (std::chrono::steady_clock::now() > giveUp) {
            together = false;
            return;
          }
      });
      ASSERT_TRUE(together.load()) << threads << " threads, round " << round;
    }
  }
}

TEST(ThreadPool, DestroysWhileIdleAndRightAfterWork) {
  for (int i = 0; i < 20; ++i) {
    ThreadPool idle(6);
    // Destroyed first, being declared last, so its workers may still be settling after the batch;
    // `idle` goes down without having had any work.
    ThreadPool busy(6);
    std::atomic<int> n{0};
    busy.run(100, [&](int) { n++; });
    EXPECT_EQ(n.load(), 100);
  }
}

}  // namespace
}  // namespace engine

#include "engine/core/thread_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace engine {
namespace {

class ThreadPoolSizes : public ::testing::TestWithParam<int> {};

TEST_P(ThreadPoolSizes, RunsEveryTaskOnce) {
  ThreadPool pool(GetParam());
  EXPECT_EQ(pool.threadCount(), GetParam());
  for (int count : {0, 1, 7, 1000}) {
    std::vector<std::atomic<int>> hits(count);
    pool.run(count, [&](int i) { hits[i]++; });
    for (int i = 0; i < count; ++i) ASSERT_EQ(hits[i].load(), 1) << "task " << i << " of " << count;
  }
}

TEST_P(ThreadPoolSizes, ParallelForCoversTheRangeInPiecesOfAtLeastTheGrain) {
  ThreadPool pool(GetParam());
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

TEST_P(ThreadPoolSizes, NestedBatchesRunInline) {
  ThreadPool pool(GetParam());
  std::atomic<int> inner{0};
  pool.run(8, [&](int) { pool.parallelFor(10, [&](int b, int e) { inner += e - b; }); });
  EXPECT_EQ(inner.load(), 80);
}

INSTANTIATE_TEST_SUITE_P(Threads, ThreadPoolSizes, ::testing::Values(1, 2, 8));

TEST(ThreadPool, DefaultsToOneThreadPerCore) {
  ThreadPool pool;
  EXPECT_EQ(pool.threadCount(), static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));
}

TEST(ThreadPool, SingleThreadRunsOnTheCaller) {
  ThreadPool pool(1);
  const std::thread::id caller = std::this_thread::get_id();
  bool elsewhere = false;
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

TEST(ThreadPool, DestroysWhileIdleAndRightAfterWork) {
  for (int i = 0; i < 20; ++i) {
    ThreadPool idle(6);
    ThreadPool busy(6);
    std::atomic<int> n{0};
    busy.run(100, [&](int) { n++; });
    EXPECT_EQ(n.load(), 100);
  }
}

}  // namespace
}  // namespace engine

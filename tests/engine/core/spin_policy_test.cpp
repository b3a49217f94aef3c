/*
 * Checks when pool workers should spin for long before they sleep. Each case feeds a fresh
 * SpinPolicy its gaps in order through batchBegan and then compares spinTime, so the result
 * depends on the run of close gaps at the end.
 */
#include "engine/core/spin_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

struct GapCase {
  const char* name;
  std::vector<SpinPolicy::Duration> gaps;  // between one batch's end and the next one's start
  SpinPolicy::Duration spin;               // what a worker spins after the last of them
};

TEST(SpinPolicy, SpinsLongOnlyWhileBatchesKeepComingClose) {
  const SpinPolicy::Duration close = microseconds(40), atTheLimit = SpinPolicy::kLongSpin;
  const auto run = [](int n, SpinPolicy::Duration gap) { return std::vector<SpinPolicy::Duration>(n, gap); };
  const auto then = [](std::vector<SpinPolicy::Duration> a, const std::vector<SpinPolicy::Duration>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // A gap equal to kLongSpin still counts as close, one microsecond more does not. kCloseRun close
  // gaps in a row are needed for the long spin, and a single wide gap starts the count afresh: ten
  // close gaps, 16 ms and one close gap leave a run of one, hence the short spin. After a 500 ms
  // pause a full run earns the long spin again.
  const GapCase cases[] = {
      {"a fresh pool", {}, SpinPolicy::kShortSpin},
      {"frames back to back", run(20, close), SpinPolicy::kLongSpin},
      {"gaps just at the limit", run(SpinPolicy::kCloseRun, atTheLimit), SpinPolicy::kLongSpin},
      {"one close batch too few", run(SpinPolicy::kCloseRun - 1, close), SpinPolicy::kShortSpin},
      {"a paced frame of two batches", then(run(10, close), {milliseconds(16), close}), SpinPolicy::kShortSpin},
      {"a paced preview",
       then(then(run(3, milliseconds(33)), {close, milliseconds(33)}), {close, milliseconds(33), close}),
       SpinPolicy::kShortSpin},
      {"back to back again after a pause", then({milliseconds(500)}, run(SpinPolicy::kCloseRun, close)),
       SpinPolicy::kLongSpin},
      {"a gap just over the limit", then(run(20, close), {atTheLimit + microseconds(1)}), SpinPolicy::kShortSpin},
  };
  for (const GapCase& c : cases) {
    SpinPolicy policy;
    for (SpinPolicy::Duration gap : c.gaps) policy.batchBegan(gap);
    EXPECT_EQ(policy.spinTime(), c.spin) << c.name;
  }
}

}  // namespace
}  // namespace engine

/*
 * Pins down the random number source: its raw generator, the exact numbers for a given seed, and
 * the bounds of its int and float ranges. Seeds are fixed, so even the statistical checks give the
 * same result on each run.
 */
#include "engine/platform/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace engine {
namespace {

TEST(Random, RawDrawsAreTheStandardMersenneTwister) {
  // range over the whole int span passes each draw through (less INT_MIN); the standard
  // fixes the 10000th draw of a default-seeded mt19937 at 4123659995.
  Random random(5489);
  int draw = 0;
  for (int i = 0; i < 10000; ++i) draw = random.range(INT_MIN, INT_MAX);
  // Widening to long long first keeps the subtraction from overflowing int: a draw of 1976176347
  // less INT_MIN gives 4123659995.
  EXPECT_EQ(static_cast<long long>(draw) - INT_MIN, 4123659995LL);
}

// The expected numbers depend on the order of the calls, since each one advances the same
// generator. Reseeding has to bring back the first number of the sequence.
TEST(Random, SameSeedSameNumbersOnEveryPlatform) {
  Random random(20261222);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(random.range(0, 5));
  EXPECT_EQ(ints, (std::vector<int>{1, 4, 1, 2, 4, 2, 1, 1}));
  EXPECT_EQ(random.range(-1000, 1000), -366);
  EXPECT_EQ(random.value(), 0.827660203f);
  EXPECT_EQ(random.rangeFloat(-2.0f, 2.0f), 1.74260807f);

  random.reseed(20261222);
  EXPECT_EQ(random.range(0, 5), ints.front());
}

TEST(Random, RangesAreHalfOpenAndEmptyRangesGiveTheMinimum) {
  Random random(7);
  EXPECT_EQ(random.range(5, 5), 5);
  EXPECT_EQ(random.range(5, 3), 5);
  EXPECT_EQ(random.range(0, 1), 0);
  std::vector<int> counts(7);
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) {
    const int value = random.range(-3, 4);
    ASSERT_GE(value, -3);
    ASSERT_LT(value, 4);
    // The asserts above keep the index within the seven slots: -3 counts in slot 0 and 3 in slot
    // 6.
    ++counts[value + 3];
  }
  // Five standard deviations around the expected 10000 per value.
  for (const int count : counts) EXPECT_NEAR(count, kDraws / 7, 470);
}

TEST(Random, FloatsStayInsideTheirInclusiveBounds) {
  Random random(11);
  EXPECT_EQ(random.rangeFloat(2.5f, 2.5f), 2.5f);
  // Both start at the opposite end, so the first draw replaces them. The final checks show that
  // the values reach close to 0 and 1.
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float value = random.value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    const float narrow = random.rangeFloat(0.1f, 0.3f);
    ASSERT_GE(narrow, 0.1f);
    ASSERT_LE(narrow, 0.3f);
    const float reversed = random.rangeFloat(3.0f, 1.0f);
    ASSERT_GE(reversed, 1.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace engine

/*
 * Checks how SDL's arbitrary finger ids become small numbers. A finger is known by its device and
 * id together, takes the lowest free number when pressed and gives it back on release.
 */
#include "hosts/desktop/finger_numbers.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

constexpr SDL_TouchID kScreen = 7;
constexpr SDL_TouchID kPad = 8;

TEST(FingerNumbers, FingersGetTheLowestFreeNumberAndKeepItWhileDown) {
  FingerNumbers numbers;
  EXPECT_EQ(numbers.press(kScreen, 91234), 0);
  EXPECT_EQ(numbers.press(kScreen, 55), 1);
  EXPECT_EQ(numbers.press(kScreen, 3), 2);
  EXPECT_EQ(numbers.find(kScreen, 55), 1);
  EXPECT_EQ(numbers.release(kScreen, 91234), 0);
  EXPECT_EQ(numbers.find(kScreen, 55), 1) << "the others keep their numbers";
  EXPECT_EQ(numbers.press(kScreen, 4), 0) << "a new finger takes the freed 0 and becomes the pointer";
  // Fingers 55 and 3 still hold 1 and 2 and finger 4 has just taken 0, so 3 is the lowest number
  // left.
  EXPECT_EQ(numbers.press(kScreen, 5), 3);
}

TEST(FingerNumbers, RefusesFingersThatDoNotFit) {
  FingerNumbers numbers;
  EXPECT_FALSE(numbers.find(kScreen, 1));
  EXPECT_FALSE(numbers.release(kScreen, 1));
  EXPECT_EQ(numbers.press(kScreen, 1), 0);
  EXPECT_FALSE(numbers.press(kScreen, 1)) << "down twice";
  EXPECT_EQ(numbers.press(kPad, 1), 1) << "the same finger id on another device is another finger";
  EXPECT_EQ(numbers.release(kPad, 1), 1);
  EXPECT_FALSE(numbers.release(kPad, 1));
}

}  // namespace
}  // namespace hosts

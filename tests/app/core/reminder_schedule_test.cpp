/*
 * Checks the reminder times and texts with fixed dates and a seeded generator, so the results
 * repeat. Delays are seconds from now: the first is one day, the other two lead to 21:00 on a
 * Friday or Saturday. The texts are drawn from a list of five.
 */
#include "app/core/reminder_schedule.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/platform/random.h"

using engine::DateTime;

namespace {

TEST(ReminderSchedule, DelaysReachTheComingFridayAndSaturdayEvenings) {
  struct Case {
    int day, hour, minute, second;  // December 2026: the 21st is a Monday
    int second_reminder, third_reminder;
  };
  constexpr int kDay = 86400, kHour = 3600;
  // On Wednesday 10:00, Friday 21:00 is 2 days and 11 hours off: 172800 + 39600 = 212400. On
  // Thursday the next day's Friday is passed over: from 22:30 the second delay, 167400, reaches
  // Saturday 21:00 and the third, 685800, the Friday after.
  const Case cases[] = {
      {21, 9, 0, 0, 4 * kDay + 12 * kHour, 5 * kDay + 12 * kHour},             // Monday
      {22, 21, 0, 0, 3 * kDay, 4 * kDay},                                      // Tuesday at the hour itself
      {23, 10, 0, 0, 212400, 298800},                                          // Wednesday 10:00
      {24, 22, 30, 0, 167400, 685800},                                         // Thursday 22:30
      {25, 20, 0, 0, 7 * kDay + kHour, 8 * kDay + kHour},                      // Friday before the evening
      {26, 23, 59, 59, 5 * kDay + 21 * kHour + 1, 6 * kDay + 21 * kHour + 1},  // Saturday, last second
      {27, 0, 0, 0, 5 * kDay + 21 * kHour, 6 * kDay + 21 * kHour},             // Sunday midnight
      {31, 12, 0, 0, 2 * kDay + 9 * kHour, 8 * kDay + 9 * kHour},              // Thursday over the new year
  };
  for (const Case& c : cases) {
    DateTime now = *DateTime::fromCalendar(2026, 12, c.day, c.hour, c.minute, c.second);
    auto delays = reminder_schedule::kasnjenja(now);
    EXPECT_EQ(delays[0], 86400) << c.day;
    EXPECT_EQ(delays[1], c.second_reminder) << c.day;
    EXPECT_EQ(delays[2], c.third_reminder) << c.day;
  }
}

TEST(ReminderSchedule, DelaysAreTruncatedToWholeSeconds) {
  // A fraction into the second leaves just under 212400 seconds, and the remainder is dropped.
  DateTime now = *DateTime::fromCalendar(2026, 12, 23, 10, 0, 0, 999);
  EXPECT_EQ(reminder_schedule::kasnjenja(now)[1], 212399);
}

TEST(ReminderSchedule, ThreeDifferentTextsOfTheFiveEveryRun) {
  const std::vector<std::string> five{"a", "b", "c", "d", "e"};
  engine::Random random(7);
  std::set<std::string> firstTexts;
  for (int run = 0; run < 200; ++run) {
    auto drawn = reminder_schedule::izvuciTekstove(five, random);
    std::set<std::string> distinct(drawn.begin(), drawn.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const std::string& text : drawn) EXPECT_TRUE(std::find(five.begin(), five.end(), text) != five.end());
    firstTexts.insert(drawn[0]);
  }
  // Over the 200 draws each text must come first at least once.
  EXPECT_EQ(firstTexts.size(), 5u);
}

}  // namespace

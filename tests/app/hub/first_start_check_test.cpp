/*
 * Checks the stored first-start stamp and the test built on it from the bottom up: first the text
 * form and its parsing, then the hours component of the time since the stamp, and last the pass or
 * fail answer. That answer is read from in-memory preferences and a manual clock, so no real file
 * or system time is involved.
 */
#include "app/core/first_start_check.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_format.h"
#include "engine/platform/date_time.h"
#include "engine/platform/memory_file_system.h"
#include "engine/platform/preferences.h"

namespace {

engine::DateTime at(int day, int hour, int minute = 0, int second = 0) {
  return *engine::DateTime::fromCalendar(2024, 5, day, hour, minute, second);
}

TEST(FirstStartCheck, TheStampReadsBackInItsOwnForm) {
  EXPECT_EQ(firstStartText(at(6, 9, 5, 7)), "05/06/2024 09:05:07");
  EXPECT_EQ(hoursComponentSince(firstStartText(at(6, 9)), at(6, 9)), 0);
  EXPECT_EQ(hoursComponentSince("2024-05-06 09:00", at(6, 9)), std::nullopt);
  EXPECT_EQ(hoursComponentSince("", at(6, 9)), std::nullopt);
}

TEST(FirstStartCheck, OnlyTheHoursComponentOfTheSpanCounts) {
  struct Case {
    engine::DateTime now;
    int hours;
  };
  const std::string first = "05/06/2024 10:00:00";
  // The component is what remains after whole days, signed like the span: the 7th at 23:00 is 37
  // hours on and gives 13, the 6th at 08:00 is two hours early and gives -2.
  const Case cases[] = {
      {at(6, 21, 59, 59), 11}, {at(6, 22), 12}, {at(7, 9, 59, 59), 23}, {at(7, 10), 0},
      {at(7, 23), 13},         {at(8, 9), 23},  {at(6, 8), -2},         {at(5, 21), -13},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hoursComponentSince(first, c.now), c.hours) << engine::formatDateTime(c.now, "o");
}

TEST(FirstStartCheck, TheTestPassesFromTwelveHoursAndFailsWithoutAReadableStamp) {
  engine::Log log(8, false);
  engine::MemoryFileSystem files(log);
  engine::Preferences prefs(files, log, "/prefs");
  engine::ManualClock clock(*engine::DateTime::fromCalendar(2024, 5, 6, 22, 0, 0, 0, engine::DateTimeKind::Utc));
  EXPECT_FALSE(CheckTimeAfterFirstStart(prefs, clock, log)) << "no first start yet";

  prefs.setString(kFirstTimeEnterInApp, "05/06/2024 10:00:00");
  EXPECT_TRUE(CheckTimeAfterFirstStart(prefs, clock, log));
  // One second less leaves 11:59:59, whose hours component is 11, so the limit of twelve is
  // inclusive and nothing is rounded up.
  clock.advanceSeconds(-1);
  EXPECT_FALSE(CheckTimeAfterFirstStart(prefs, clock, log));

  // The form puts the month first, and 31 is out of range there.
  prefs.setString(kFirstTimeEnterInApp, "31/31/2024 10:00:00");
  EXPECT_FALSE(CheckTimeAfterFirstStart(prefs, clock, log));
  EXPECT_TRUE(log.contains("firstTimeEnterInApp \"31/31/2024 10:00:00\" is no date"));
  prefs.setInt(kFirstTimeEnterInApp, 5);
  EXPECT_FALSE(CheckTimeAfterFirstStart(prefs, clock, log)) << "another type reads as no date";
}

}  // namespace

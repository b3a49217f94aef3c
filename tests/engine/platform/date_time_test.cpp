/*
 * Pins down calendar arithmetic on DateTime: building from fields, reading them back, stepping,
 * subtracting and converting between Local and Utc. Most expectations compare two values made by
 * at(), and equality covers the kind as well as the moment. Supported years run from 1 to 9999;
 * building outside that range is refused, whereas arithmetic stops at the nearest end. Zone
 * offsets are passed in as minutes, so the results do not depend on the zone of the machine.
 */
#include "engine/platform/date_time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Impossible fields are reported here with the date, and a default value is returned so that the
// rest of the test still runs. An ASSERT would not compile, since it returns without a value.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
            DateTimeKind kind = DateTimeKind::Local) {
  const std::optional<DateTime> value =
      DateTime::fromCalendar(year, month, day, hour, minute, second, millisecond, kind);
  EXPECT_TRUE(value) << year << "-" << month << "-" << day;
  return value.value_or(DateTime());
}

TEST(DateTime, LeapYearsAndMonthLengths) {
  // Century years are leap years only when 400 divides them, hence 2000 and 2400 but not 1900 or
  // 2100.
  const struct {
    int year;
    bool leap;
  } years[] = {{1, false},   {4, true},     {1900, false}, {2000, true},
               {2024, true}, {2026, false}, {2100, false}, {2400, true}};
  for (const auto& c : years) {
    EXPECT_EQ(DateTime::isLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DateTime::daysInMonth(c.year, 2), c.leap ? 29 : 28) << c.year;
  }
  const int days2026[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) EXPECT_EQ(DateTime::daysInMonth(2026, month), days2026[month - 1]);
  // A month outside 1 to 12 has zero days, so a check of the day against this length refuses such
  // a month too.
  EXPECT_EQ(DateTime::daysInMonth(2026, 0), 0);
  EXPECT_EQ(DateTime::daysInMonth(2026, 13), 0);
}

TEST(DateTime, FieldsRoundTripAcrossTheWholeRange) {
  // The last millisecond of 1969 is -1 in Unix time. Splitting negative counts must round down,
  // not toward zero, or the day and the time of day come out wrong.
  const struct {
    int year, month, day, hour, minute, second, millisecond;
  } cases[] = {
      {1, 1, 1, 0, 0, 0, 0},          {1969, 12, 31, 23, 59, 59, 999}, {1970, 1, 1, 0, 0, 0, 0},
      {2024, 2, 29, 12, 30, 15, 250}, {2026, 12, 22, 23, 27, 20, 45},  {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const auto& c : cases) {
    const DateTime value = at(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(value.year(), c.year);
    EXPECT_EQ(value.month(), c.month);
    EXPECT_EQ(value.day(), c.day);
    EXPECT_EQ(value.hour(), c.hour);
    EXPECT_EQ(value.minute(), c.minute);
    EXPECT_EQ(value.second(), c.second);
    EXPECT_EQ(value.millisecond(), c.millisecond) << c.year;
    // The kind has to be passed, because a Utc value with the same fields would compare unequal.
    EXPECT_EQ(DateTime::fromUnixMilliseconds(value.unixMilliseconds(), DateTimeKind::Local), value);
  }
}

TEST(DateTime, RefusesImpossibleFields) {
  // Each row has one field just outside its range. Second 60 is refused as well, so leap seconds
  // cannot be represented.
  const struct {
    int year, month, day, hour, minute, second, millisecond;
  } cases[] = {
      {2026, 2, 29, 0, 0, 0, 0}, {2024, 2, 30, 0, 0, 0, 0}, {2026, 4, 31, 0, 0, 0, 0}, {2026, 0, 1, 0, 0, 0, 0},
      {2026, 13, 1, 0, 0, 0, 0}, {2026, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
      {2026, 1, 1, 24, 0, 0, 0}, {2026, 1, 1, 0, 60, 0, 0}, {2026, 1, 1, 0, 0, 60, 0}, {2026, 1, 1, 0, 0, 0, 1000},
      {2026, 1, 1, -1, 0, 0, 0}, {2026, 1, 1, 0, 0, 0, -1},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(DateTime::fromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond))
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second << "."
        << c.millisecond;
  // These are one millisecond past the end of year 9999 and one before the start of year 1.
  EXPECT_FALSE(DateTime::fromUnixMilliseconds(253402300800000));
  EXPECT_FALSE(DateTime::fromUnixMilliseconds(-62135596800001));
}

TEST(DateTime, DayOfWeekAndDayOfYear) {
  // Day 60 is 29 February in a leap year (31 + 29) and 1 March otherwise (31 + 28 + 1). Rows with
  // a late hour show that the time of day does not push the date on.
  const struct {
    DateTime value;
    DayOfWeek weekday;
    int dayOfYear;
  } cases[] = {
      {at(1, 1, 1), DayOfWeek::Monday, 1},        {at(1969, 12, 31), DayOfWeek::Wednesday, 365},
      {at(1970, 1, 1), DayOfWeek::Thursday, 1},   {at(2000, 1, 1), DayOfWeek::Saturday, 1},
      {at(2024, 2, 29), DayOfWeek::Thursday, 60}, {at(2024, 12, 31, 23), DayOfWeek::Tuesday, 366},
      {at(2026, 3, 1), DayOfWeek::Sunday, 60},    {at(2026, 12, 22, 23, 59), DayOfWeek::Tuesday, 356},
      {at(9999, 12, 31), DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.value.dayOfWeek(), c.weekday) << c.value.year() << "-" << c.value.month() << "-" << c.value.day();
    EXPECT_EQ(c.value.dayOfYear(), c.dayOfYear) << c.value.year() << "-" << c.value.month() << "-" << c.value.day();
  }
}

TEST(DateTime, TicksCountFromYearOne) {
  // A tick is 100 nanoseconds, so one millisecond is 10,000 ticks; that is the 10000 at the end of
  // the value for 14:07:09.001.
  EXPECT_EQ(at(1, 1, 1).ticks(), 0);
  EXPECT_EQ(at(1970, 1, 1).ticks(), 621355968000000000);
  EXPECT_EQ(at(2026, 12, 22, 10).ticks(), 639335304000000000);
  EXPECT_EQ(at(2026, 3, 5, 14, 7, 9, 1).ticks(), 639083164290010000);
  EXPECT_EQ(at(1970, 1, 1).unixMilliseconds(), 0);
}

TEST(DateTime, ArithmeticCrossesMonthsYearsAndLeapDaysAndSaturates) {
  EXPECT_EQ(at(2024, 2, 28).addDays(1), at(2024, 2, 29));
  EXPECT_EQ(at(2023, 2, 28).addDays(1), at(2023, 3, 1));
  EXPECT_EQ(at(2026, 12, 31, 12).addDays(1), at(2027, 1, 1, 12));
  EXPECT_EQ(at(2026, 3, 1).addDays(-1), at(2026, 2, 28));
  EXPECT_EQ(at(2027, 1, 1).addSeconds(-1), at(2026, 12, 31, 23, 59, 59));
  // Fractions round to the nearest millisecond: 0.0015 s is 1.5 ms and becomes 2, where cutting
  // would give 1.
  EXPECT_EQ(at(2026, 1, 1).addSeconds(0.0015), at(2026, 1, 1, 0, 0, 0, 2));
  EXPECT_EQ(at(2026, 1, 1).addMilliseconds(86'400'000LL * 365), at(2027, 1, 1));
  // NaN leaves the value unchanged; converting it to an integer would be undefined behaviour.
  EXPECT_EQ(at(2026, 1, 1).addSeconds(std::nan("")), at(2026, 1, 1));
  EXPECT_EQ(at(2026, 12, 22, 23, 27, 20, 45).date(), at(2026, 12, 22));

  EXPECT_EQ(DateTime::latest().addDays(1), DateTime::latest());
  EXPECT_EQ(DateTime::latest().addSeconds(1e300), DateTime::latest());
  EXPECT_EQ(DateTime::earliest().addSeconds(-1e300), DateTime::earliest());
  // Turning this many days into milliseconds overflows 64 bits, so the limit has to apply before
  // the multiplication. The next line overflows in the addition instead, because the start is
  // already positive.
  EXPECT_EQ(DateTime::earliest().addDays(INT64_MIN), DateTime::earliest());
  EXPECT_EQ(at(2026, 1, 1).addMilliseconds(INT64_MAX), DateTime::latest());
}

TEST(DateTime, DifferencesAreWallClockMilliseconds) {
  // The first-launch test reads the hours left over after whole days.
  const DateTime firstStart = at(2026, 12, 20, 10);
  // Whole days are dropped by the remainder: 25 hours leave 1, and 37 hours leave 13, the same as
  // 13 hours do.
  const auto hoursComponent = [&](const DateTime& now) { return (now - firstStart).count() / 3'600'000 % 24; };
  EXPECT_EQ(hoursComponent(firstStart.addSeconds(13 * 3600)), 13);
  EXPECT_EQ(hoursComponent(firstStart.addSeconds(25 * 3600)), 1);
  EXPECT_EQ(hoursComponent(firstStart.addSeconds(37 * 3600)), 13);
  EXPECT_EQ((at(2026, 1, 1) - at(2026, 1, 2)).count(), -86'400'000);
  EXPECT_LT(at(2026, 1, 1), at(2026, 1, 1, 0, 0, 0, 1));
}

TEST(DateTime, ConvertsBetweenLocalAndUtcWithAnOffset) {
  const DateTime local = at(2026, 12, 22, 1, 0, 0, 0, DateTimeKind::Local);
  // The offset is local time minus UTC, so going to UTC subtracts it: 01:00 less 120 minutes is
  // 23:00 on the day before.
  const DateTime utc = local.toUtc(120);
  EXPECT_EQ(utc, at(2026, 12, 21, 23, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(utc.toLocal(120), local);
  EXPECT_EQ(utc.toLocal(-330), at(2026, 12, 21, 17, 30, 0, 0, DateTimeKind::Local));
  // A value already of the wanted kind comes back unshifted, so converting twice does not apply
  // the offset twice.
  EXPECT_EQ(utc.toUtc(120), utc) << "already UTC";
  EXPECT_EQ(local.toLocal(120), local) << "already local";
  // withKind changes the label without moving the clock fields, yet the two values differ because
  // equality includes the kind.
  EXPECT_NE(local, local.withKind(DateTimeKind::Utc));
}

}  // namespace
}  // namespace engine

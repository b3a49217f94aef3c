/*
 * Checks the reading of ISO 8601 dates and of fixed zone offsets from text. A time with a zone
 * becomes a Utc value with the offset already taken off, and one without stays a Local reading.
 * Text outside the accepted forms gives an empty optional rather than a partial result.
 */
#include "engine/platform/iso8601.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// All fields and the kind are spelled out because the kind is part of what is compared: the same
// clock reading as Local and as Utc is unequal.
DateTime at(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind) {
  return DateTime::fromCalendar(year, month, day, hour, minute, second, millisecond, kind).value();
}

TEST(Iso8601, ReadsInstantsAndLocalReadings) {
  constexpr auto utc = DateTimeKind::Utc;
  constexpr auto local = DateTimeKind::Local;
  // The offset is subtracted, which can cross a day or a year: 22:00 at -05:30 on 31 December
  // becomes 03:30 on 1 January. Seconds may be left out, a space or small t may replace the T, and
  // a fraction may follow a dot or comma. Digits past the third are cut, so ,123456789 gives 123
  // ms. A date alone means midnight.
  const struct {
    const char* text;
    DateTime expected;
  } cases[] = {
      {"2026-12-22T10:00:00Z", at(2026, 12, 22, 10, 0, 0, 0, utc)},
      {"2026-12-22T10:00:00+02:00", at(2026, 12, 22, 8, 0, 0, 0, utc)},
      {"2026-12-22T01:00:00+02:00", at(2026, 12, 21, 23, 0, 0, 0, utc)},
      {"2026-12-31T22:00:00-05:30", at(2027, 1, 1, 3, 30, 0, 0, utc)},
      {"2026-12-22T10:00:00+0530", at(2026, 12, 22, 4, 30, 0, 0, utc)},
      {"2026-12-22T10:00:00+02", at(2026, 12, 22, 8, 0, 0, 0, utc)},
      {"2026-12-22t10:00:00.5z", at(2026, 12, 22, 10, 0, 0, 500, utc)},
      {"2024-02-29T23:59:59,123456789Z", at(2024, 2, 29, 23, 59, 59, 123, utc)},
      {"2026-12-22T10:00Z", at(2026, 12, 22, 10, 0, 0, 0, utc)},
      {"2026-12-22 10:00", at(2026, 12, 22, 10, 0, 0, 0, local)},
      {"2026-12-22T10:00:00", at(2026, 12, 22, 10, 0, 0, 0, local)},
      {"2026-12-22", at(2026, 12, 22, 0, 0, 0, 0, local)},
  };
  for (const auto& c : cases) EXPECT_EQ(parseIso8601(c.text), c.expected) << c.text;
}

TEST(Iso8601, RefusesAnythingElse) {
  // Most of these are one slip away from a valid text: a missing digit, an unfinished part, a
  // field out of range, or something before or after the date.
  for (const char* text : {"",
                           "garbage",
                           "2026",
                           "2026-12",
                           "26-12-22",
                           "2026/12/22",
                           "2026-12-22T",
                           "2026-12-22T10",
                           "2026-12-22T10:00:",
                           "2026-12-22T10:0",
                           "2026-13-01",
                           "2026-02-29T00:00:00Z",
                           "0000-01-01",
                           "2026-12-22T24:00:00Z",
                           "2026-12-22T10:60:00Z",
                           "2026-12-22T10:00:00.Z",
                           "2026-12-22T10:00:00+25:00",
                           "2026-12-22T10:00:00+02:0",
                           "2026-12-22T10:00:00+",
                           "2026-12-22T10:00:00Zjunk",
                           " 2026-12-22",
                           "2026-12-22T10:00:00 Z",
                           "+2026-12-22"})
    EXPECT_EQ(parseIso8601(text), std::nullopt) << text;
}

TEST(Iso8601, FixedZoneOffsets) {
  // The sign applies to the minutes too, so -05:30 is -(5 * 60 + 30) = -330. Offsets reach 18
  // hours: -18:00 is read and +19:00 refused. Hours may have one or two digits, but three digits
  // in a row are refused. "Z" is a real zero, while the empty text has no value, so callers can
  // tell UTC from a missing zone.
  const struct {
    const char* text;
    std::optional<int> minutes;
  } cases[] = {
      {"+02:00", 120},
      {"-05:30", -330},
      {"+0530", 330},
      {"+02", 120},
      {"+2", 120},
      {"Z", 0},
      {"+00:00", 0},
      {"+14:00", 840},
      {"-18:00", -1080},
      {"", std::nullopt},
      {"02:00", std::nullopt},
      {"+19:00", std::nullopt},
      {"+02:60", std::nullopt},
      {"+02:0", std::nullopt},
      {"UTC", std::nullopt},
      {"+02:00 ", std::nullopt},
      {"++02", std::nullopt},
      {"+123", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseUtcOffset(c.text), c.minutes) << c.text;
}

}  // namespace
}  // namespace engine

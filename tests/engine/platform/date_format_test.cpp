/*
 * Checks that dates turn into text and back according to pattern strings. Tables of cases go
 * through formatDateTime or parseDateTime, and one test chains the two to show that nothing is
 * lost on the way. The options argument supplies day and month names, the zone offset in minutes
 * and the kind given to a parsed value. Expected values come from calendar fields, so a wrong
 * result shows up as a DateTime mismatch or as an empty optional.
 */
#include "engine/platform/date_format.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The call to value() throws when the fields form no date, so a typing error in a table fails the
// test instead of comparing against some other day. The kind defaults to Local, which is what lets
// the offset patterns show the offset from the options.
DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
            DateTimeKind kind = DateTimeKind::Local) {
  return DateTime::fromCalendar(year, month, day, hour, minute, second, millisecond, kind).value();
}

TEST(DateFormat, CustomAndStandardPatterns) {
  const DateTime evening = at(2026, 12, 22, 23, 27, 20, 45);
  const DateTime morning = at(2026, 3, 5, 0, 7, 9, 450, DateTimeKind::Utc);
  // A null name table yields the English names expected below. The 60 minutes apply to the Local
  // value, which prints +01:00, while the Utc value ignores them and prints +00:00 or Z.
  const DateFormatOptions plusOne{nullptr, 60};
  // A lone letter is a standard pattern and stands for a whole layout, so "d" gives 12/22/2026;
  // the percent sign makes it a custom field, so "%d" gives 22. Quoted or backslashed letters are
  // copied as text, and an unclosed quote runs to the end of the pattern. F drops trailing zeros,
  // so 450 ms prints as 45, and with no fraction left the dot before it goes too: "ss.FFF" gives
  // "20".
  const struct {
    DateTime value;
    const char* pattern;
    const char* expected;
  } cases[] = {
      {evening, "yyMMddHHmmss", "261222232720"},
      {morning, "yyMMddHHmmss", "260305000709"},
      {evening, "'Photo0'yyMMddHHmmss'.png'", "Photo0261222232720.png"},
      {evening, "yyyy-MM-dd-HHmmss", "2026-12-22-232720"},
      {evening, "HHmmssddMMMMyyyy", "23272022December2026"},
      {evening, "M/d/yy h:mm tt", "12/22/26 11:27 PM"},
      {morning, "M/d/yy h:mm tt", "3/5/26 12:07 AM"},
      {morning, "H:m:s", "0:7:9"},
      {evening, "ddd, dd MMM", "Tue, 22 Dec"},
      {evening, "'day' d 'of' MMMM", "day 22 of December"},
      {evening, "\\d\\a\\y\\: dd", "day: 22"},
      {evening, "%d", "22"},
      {evening, "%M", "12"},
      {evening, "%y", "26"},
      {evening, "%t", "P"},
      {evening, "fff ff f", "045 04 0"},
      {morning, "fff FFF FFFFFFF", "450 45 45"},
      {evening, "ss.FFF", "20.045"},
      {at(2026, 1, 1, 0, 0, 20), "ss.FFF", "20"},
      {at(5, 1, 1), "yyyy yy y yyyyy", "0005 05 5 00005"},
      {evening, "HH 'h", "23 h"},
      {evening, "zzz zz z K", "+01:00 +01 +1 +01:00"},
      {morning, "zzz K", "+00:00 Z"},
      {evening, "G", "12/22/2026 23:27:20"},
      {evening, "g", "12/22/2026 23:27"},
      {evening, "d", "12/22/2026"},
      {evening, "D", "Tuesday, 22 December 2026"},
      {evening, "F", "Tuesday, 22 December 2026 23:27:20"},
      {evening, "T", "23:27:20"},
      {evening, "t", "23:27"},
      {evening, "M", "December 22"},
      {evening, "Y", "2026 December"},
      {evening, "s", "2026-12-22T23:27:20"},
      {morning, "u", "2026-03-05 00:07:09Z"},
      {evening, "o", "2026-12-22T23:27:20.0450000+01:00"},
      {morning, "O", "2026-03-05T00:07:09.4500000Z"},
      {evening, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(formatDateTime(c.value, c.pattern, plusOne), c.expected) << c.pattern;
  EXPECT_EQ(kDefaultDateTimePattern, "G");
}

TEST(DateFormat, NoonAndMidnightOnTheTwelveHourClock) {
  EXPECT_EQ(formatDateTime(at(2026, 1, 1, 0, 30), "hh:mm tt"), "12:30 AM");
  EXPECT_EQ(formatDateTime(at(2026, 1, 1, 12, 30), "hh:mm tt"), "12:30 PM");
  EXPECT_EQ(formatDateTime(at(2026, 1, 1, 13, 5), "h:mm tt"), "1:05 PM");
  // Fields missing from the pattern fall back to 1 January of year 1 and to zero time. On the
  // twelve-hour clock 12 AM becomes hour 0, 12 PM stays 12, and 1 PM becomes 13; the marker
  // matches in either case.
  EXPECT_EQ(parseDateTime("12:30 AM", "hh:mm tt"), at(1, 1, 1, 0, 30));
  EXPECT_EQ(parseDateTime("12:30 PM", "hh:mm tt"), at(1, 1, 1, 12, 30));
  EXPECT_EQ(parseDateTime("1:05 pm", "h:mm tt"), at(1, 1, 1, 13, 5));
}

TEST(DateFormat, ParsesWhatThePatternDescribes) {
  // Two-digit years split between 49 and 50: "49" reads as 2049 and "50" as 1950. Fraction digits
  // beyond milliseconds are cut, so .1234567 becomes 123 ms. Text with an offset comes back as
  // Utc, with 10:00 at -05:30 giving 15:30, while text without one stays Local.
  const struct {
    const char* text;
    const char* pattern;
    DateTime expected;
  } cases[] = {
      {"261222232720", "yyMMddHHmmss", at(2026, 12, 22, 23, 27, 20)},
      {"991231235959", "yyMMddHHmmss", at(1999, 12, 31, 23, 59, 59)},
      {"49", "yy", at(2049, 1, 1)},
      {"50", "yy", at(1950, 1, 1)},
      {"Photo0260305140709.png", "'Photo0'yyMMddHHmmss'.png'", at(2026, 3, 5, 14, 7, 9)},
      {"12/22/2026 23:27:20", "G", at(2026, 12, 22, 23, 27, 20)},
      {"2/9/2026 1:05:00 PM", "M/d/yyyy h:mm:ss tt", at(2026, 2, 9, 13, 5)},
      {"tuesday, 22 DECEMBER 2026", "D", at(2026, 12, 22)},
      {"22 May 2026", "dd MMM yyyy", at(2026, 5, 22)},
      {"20", "ss.FFF", at(1, 1, 1, 0, 0, 20)},
      {"20.5", "ss.FFF", at(1, 1, 1, 0, 0, 20, 500)},
      {"20.1234567", "ss.fffffff", at(1, 1, 1, 0, 0, 20, 123)},
      {"2026-12-22T23:27:20.0450000+01:00", "o", at(2026, 12, 22, 22, 27, 20, 45, DateTimeKind::Utc)},
      {"2026-12-22T23:27:20.0450000Z", "o", at(2026, 12, 22, 23, 27, 20, 45, DateTimeKind::Utc)},
      {"2026-12-22T23:27:20.0450000", "o", at(2026, 12, 22, 23, 27, 20, 45)},
      {"10:00 -05:30", "HH:mm zzz", at(1, 1, 1, 15, 30, 0, 0, DateTimeKind::Utc)},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDateTime(c.text, c.pattern), c.expected) << c.text << " as " << c.pattern;
  // "G" carries no zone, so the kind of the result comes from the third option.
  EXPECT_EQ(parseDateTime("12/22/2026 23:27:20", "G", {nullptr, 0, DateTimeKind::Utc}),
            at(2026, 12, 22, 23, 27, 20, 0, DateTimeKind::Utc));
}

TEST(DateFormat, RejectsTextThatDoesNotMatchOrIsNoDate) {
  // The whole text must match, so stray spaces, missing digits and leftovers are refused, as is a
  // well-formed date that does not exist, such as 29 February 2026. A weekday must agree with its
  // date: 22 December 2026 is a Tuesday, so "Monday" fails. "o" wants all seven fraction digits,
  // and the twenty-digit year would overflow an int.
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"", "yyMMddHHmmss"},
      {"26122223272", "yyMMddHHmmss"},
      {"2612222327200", "yyMMddHHmmss"},
      {"261232232720", "yyMMddHHmmss"},
      {"260229000000", "yyMMddHHmmss"},
      {"26-12-22", "yyMMdd"},
      {"garbage", "G"},
      {"13/01/2026 00:00:00", "G"},
      {"12/22/2026", "G"},
      {" 12/22/2026 23:27:20", "G"},
      {"12/22/2026 23:27:20 ", "G"},
      {"12/22/2026 24:00:00", "G"},
      {"12/22/2026 23:27:2x", "G"},
      {"23:60", "HH:mm"},
      {"Decembre", "MMMM"},
      {"Monday, 22 December 2026", "D"},
      {"01 XM", "hh tt"},
      {"13 AM", "H tt"},
      {"13 PM", "hh tt"},
      {"10:00 +19:00", "HH:mm zzz"},
      {"10:00", "HH:mm zzz"},
      {"20.12", "ss.fff"},
      {"2026-12-22T23:27:20.045+01:00", "o"},
      {"99999999999999999999", "yyyyyyyyyyyyyyyyyyyy"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseDateTime(c.text, c.pattern), std::nullopt) << c.text << " as " << c.pattern;
}

TEST(DateFormat, ParsingReversesFormatting) {
  // The values include both ends of the supported range and a leap day, where carrying and range
  // checks are most easily got wrong.
  const DateTime values[] = {at(1, 1, 1), at(2026, 12, 22, 23, 27, 20, 45), at(2024, 2, 29, 12, 0, 0, 500),
                             at(9999, 12, 31, 23, 59, 59, 999), at(2026, 7, 4, 0, 0, 1, 0)};
  // Each pattern keeps the full date and the milliseconds; dropping one of them would make the
  // comparison fail. With FFF, a value without milliseconds is written without the dot, and the
  // parser has to accept that.
  const char* patterns[] = {"yyyyMMddHHmmssfff", "dddd, dd MMMM yyyy HH:mm:ss.FFF", "M/d/yyyy h:mm:ss.fff tt",
                            "ddd MMM d yyyy H:m:s.FFF"};
  for (const DateTime& value : values) {
    for (const char* pattern : patterns) {
      const std::string text = formatDateTime(value, pattern);
      EXPECT_EQ(parseDateTime(text, pattern), value) << text << " as " << pattern;
    }
    // The text ends in -05:30 and parses to Utc, so it is compared with the converted value rather
    // than the Local one. For the last instant of year 9999 the conversion runs past the supported
    // range, and both routes must agree there as well.
    const std::string roundTrip = formatDateTime(value, "o", {nullptr, -330});
    EXPECT_EQ(parseDateTime(roundTrip, "o"), value.toUtc(-330)) << roundTrip;
  }
}

TEST(DateFormat, NamesOfAnotherLanguage) {
  DateNames serbian = DateNames::invariant();
  // Months count from 0 for January, and days from 0 for Sunday, so 11 is December and 2 is
  // Tuesday.
  serbian.months[11] = "децембар";
  serbian.abbreviatedMonths[11] = "дец";
  serbian.days[2] = "уторак";
  serbian.am = "пре подне";
  serbian.pm = "по подне";
  // The options hold a pointer to the table, so the table has to outlive each call that uses them.
  const DateFormatOptions options{&serbian};
  const DateTime evening = at(2026, 12, 22, 23, 27, 20);
  EXPECT_EQ(formatDateTime(evening, "dddd d. MMMM yyyy. h tt", options), "уторак 22. децембар 2026. 11 по подне");
  // A single t takes the first character of the marker, not its first byte: the Cyrillic letter is
  // two bytes in UTF-8.
  EXPECT_EQ(formatDateTime(evening, "MMM %t", options), "дец п");
  EXPECT_EQ(parseDateTime("уторак 22. децембар 2026. 11 по подне", "dddd d. MMMM yyyy. h tt", options),
            at(2026, 12, 22, 23));
  // The replaced entry no longer matches its English name; there is no fallback to the invariant
  // table.
  EXPECT_EQ(parseDateTime("22 December", "dd MMMM", options), std::nullopt);
}

}  // namespace
}  // namespace engine

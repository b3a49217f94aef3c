/*
 * Keeps a moment as one signed count of milliseconds from 1970-01-01 and works out calendar fields
 * from it on demand. Calendar input is range-checked, turned into a day number by daysFromCivil
 * and scaled to milliseconds; civil() runs the same arithmetic backwards. The private constructor
 * checks nothing, so the factories and addMilliseconds must keep the count within the years 1 to
 * 9999. The other add methods and the zone conversions go through addMilliseconds and so saturate
 * the same way.
 */
#include "engine/platform/date_time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;

// Rounds towards minus infinity for a positive divisor, where plain division rounds towards zero.
// One millisecond before 1970 gives -1 / 86400000 = 0 with remainder -1, hence day -1.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
  std::int64_t quotient = value / divisor;
  return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Proleptic Gregorian calendar arithmetic on days since 1970-01-01 (H. Hinnant's method).
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
  // Counts years from March, so January and February belong to the year before and a leap day
  // falls at the very end. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306
  // and day of era 135080; 4 * 146097 + 135080 - 719468 = 0.
  year -= month <= 2;
  const std::int64_t era = floorDivide(year, 400);
  const std::int64_t yearOfEra = year - era * 400;
  const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

}  // namespace

bool DateTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, which has no entry for such a month.
  if (month < 1 || month > 12) return 0;
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<DateTime> DateTime::fromCalendar(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, DateTimeKind kind) {
  // The month needs no test of its own: daysInMonth gives 0 for a bad one, and no day from 1 up
  // passes that.
  if (year < kMinYear || year > kMaxYear || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  if (millisecond < 0 || millisecond > 999) return std::nullopt;
  const std::int64_t milliseconds = daysFromCivil(year, month, day) * kMillisecondsPerDay +
                                    ((hour * 60 + minute) * 60 + second) * std::int64_t{1000} + millisecond;
  return DateTime(milliseconds, kind);
}

std::optional<DateTime> DateTime::fromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind) {
  if (milliseconds < kEarliestMilliseconds || milliseconds > kLatestMilliseconds) return std::nullopt;
  return DateTime(milliseconds, kind);
}

// Ordering compares milliseconds first and kind second, with Local before Utc, so no value sorts
// below this one.
const DateTime& DateTime::earliest() {
  static const DateTime value(kEarliestMilliseconds, DateTimeKind::Local);
  return value;
}

const DateTime& DateTime::latest() {
  static const DateTime value(kLatestMilliseconds, DateTimeKind::Local);
  return value;
}

// The inverse of daysFromCivil, with years again starting in March.
DateTime::Civil DateTime::civil() const {
  const std::int64_t days = floorDivide(milliseconds_, kMillisecondsPerDay) + 719468;
  const std::int64_t era = floorDivide(days, 146097);
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes out the leap days before dividing by 365. On the last day of an era, 146096 - 100 + 4 -
  // 1 = 145999 gives year 399; without the last term it would be 400, one too many.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  // Shifted months 0 to 9 are March to December, 10 and 11 are January and February of the next
  // calendar year, which is why the year below gains one for them.
  const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2));
  return {year, month, day};
}

// From 0 to 86399999 even before 1970: a count of -1 gives 86399999, the last millisecond of
// 1969-12-31.
std::int64_t DateTime::millisecondOfDay() const {
  return milliseconds_ - floorDivide(milliseconds_, kMillisecondsPerDay) * kMillisecondsPerDay;
}

int DateTime::year() const { return civil().year; }
int DateTime::month() const { return civil().month; }
int DateTime::day() const { return civil().day; }
int DateTime::hour() const { return static_cast<int>(millisecondOfDay() / 3'600'000); }
int DateTime::minute() const { return static_cast<int>(millisecondOfDay() / 60'000 % 60); }
int DateTime::second() const { return static_cast<int>(millisecondOfDay() / 1000 % 60); }
int DateTime::millisecond() const { return static_cast<int>(millisecondOfDay() % 1000); }

DayOfWeek DateTime::dayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const std::int64_t days = floorDivide(milliseconds_, kMillisecondsPerDay);
  // The remainder lies between -6 and 6, so 7 is added to keep it positive. Day -1 gives (-1 + 7 +
  // 4) % 7 = 3, a Wednesday.
  return static_cast<DayOfWeek>((days % 7 + 7 + 4) % 7);
}

int DateTime::dayOfYear() const {
  const Civil calendar = civil();
  return static_cast<int>(daysFromCivil(calendar.year, calendar.month, calendar.day) -
                          daysFromCivil(calendar.year, 1, 1)) +
         1;
}

// Starts at 0 for the earliest value; the whole span is about 3.2e18 ticks, which still fits in 64
// bits.
std::int64_t DateTime::ticks() const { return (milliseconds_ - kEarliestMilliseconds) * kTicksPerMillisecond; }

DateTime DateTime::date() const { return DateTime(milliseconds_ - millisecondOfDay(), kind_); }

DateTime DateTime::addMilliseconds(std::int64_t milliseconds) const {
  // Both terms lie far inside the 64-bit range once the step is clamped to the span of years.
  const std::int64_t span = kLatestMilliseconds - kEarliestMilliseconds;
  return DateTime(
      std::clamp(milliseconds_ + std::clamp(milliseconds, -span, span), kEarliestMilliseconds, kLatestMilliseconds),
      kind_);
}

DateTime DateTime::addSeconds(double seconds) const {
  // std::clamp passes NaN through, and llround has no defined result for it. Infinities are
  // clamped to the span.
  if (std::isnan(seconds)) return *this;
  const double span = static_cast<double>(kLatestMilliseconds - kEarliestMilliseconds);
  return addMilliseconds(static_cast<std::int64_t>(std::llround(std::clamp(seconds * 1000.0, -span, span))));
}

DateTime DateTime::addDays(std::int64_t days) const {
  // Clamping before the multiplication keeps it from overflowing. The limit is 3652059 days, just
  // enough to get from either end of the range past the other.
  const std::int64_t spanDays = (kLatestMilliseconds - kEarliestMilliseconds) / kMillisecondsPerDay + 1;
  return addMilliseconds(std::clamp(days, -spanDays, spanDays) * kMillisecondsPerDay);
}

DateTime DateTime::withKind(DateTimeKind kind) const { return DateTime(milliseconds_, kind); }

// With an offset of 120, 10:00 local becomes 08:00 UTC. Near the ends of the range the shift
// saturates, so converting back need not restore the value.
DateTime DateTime::toUtc(int utcOffsetMinutes) const {
  if (kind_ == DateTimeKind::Utc) return *this;
  return addMilliseconds(-std::int64_t{utcOffsetMinutes} * 60'000).withKind(DateTimeKind::Utc);
}

DateTime DateTime::toLocal(int utcOffsetMinutes) const {
  if (kind_ == DateTimeKind::Local) return *this;
  return addMilliseconds(std::int64_t{utcOffsetMinutes} * 60'000).withKind(DateTimeKind::Local);
}

}  // namespace engine

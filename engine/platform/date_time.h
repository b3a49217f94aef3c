#pragma once
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>

namespace engine {

enum class DateTimeKind { Local, Utc };
enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A calendar date and time to the millisecond in the years 1 to 9999: either a local
// wall-clock reading or a UTC one. Arithmetic works on the wall clock (as the app's date
// maths expects) and saturates at the ends of the range instead of failing.
class DateTime {
 public:
  static constexpr int kMinYear = 1;
  static constexpr int kMaxYear = 9999;

  DateTime() = default;  // 0001-01-01 00:00:00.000 local

  // Empty when a field is out of range, e.g. 30 February or hour 24.
  static std::optional<DateTime> fromCalendar(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0, int millisecond = 0,
                                              DateTimeKind kind = DateTimeKind::Local);
  static std::optional<DateTime> fromUnixMilliseconds(std::int64_t milliseconds, DateTimeKind kind = DateTimeKind::Utc);
  static const DateTime& earliest();
  static const DateTime& latest();

  static bool isLeapYear(int year);
  static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

  int year() const;
  int month() const;
  int day() const;
  int hour() const;
  int minute() const;
  int second() const;
  int millisecond() const;
  DayOfWeek dayOfWeek() const;
  int dayOfYear() const;  // 1..366
  DateTimeKind kind() const { return kind_; }

  // Milliseconds since 1970-01-01 00:00 read on this value's own clock (local or UTC).
  std::int64_t unixMilliseconds() const { return milliseconds_; }
  // 100-nanosecond units since 0001-01-01 00:00 on this value's own clock.
  std::int64_t ticks() const;

  DateTime date() const;  // the same day at 00:00
  DateTime addMilliseconds(std::int64_t milliseconds) const;
  DateTime addSeconds(double seconds) const;  // rounded to the millisecond; NaN adds nothing
  DateTime addDays(std::int64_t days) const;
  DateTime withKind(DateTimeKind kind) const;

  // Between local and UTC with a known offset (local = UTC + offset); a value already of
  // the wanted kind comes back unchanged.
  DateTime toUtc(int utcOffsetMinutes) const;
  DateTime toLocal(int utcOffsetMinutes) const;

  // Wall-clock difference, ignoring the kinds.
  friend std::chrono::milliseconds operator-(const DateTime& later, const DateTime& earlier) {
    return std::chrono::milliseconds(later.milliseconds_ - earlier.milliseconds_);
  }
  friend auto operator<=>(const DateTime&, const DateTime&) = default;

 private:
  DateTime(std::int64_t milliseconds, DateTimeKind kind) : milliseconds_(milliseconds), kind_(kind) {}
  struct Civil {
    int year, month, day;
  };
  Civil civil() const;
  std::int64_t millisecondOfDay() const;

  static constexpr std::int64_t kEarliestMilliseconds = -62135596800000;  // 0001-01-01 00:00:00.000
  static constexpr std::int64_t kLatestMilliseconds = 253402300799999;    // 9999-12-31 23:59:59.999

  std::int64_t milliseconds_ = kEarliestMilliseconds;
  DateTimeKind kind_ = DateTimeKind::Local;
};

}  // namespace engine

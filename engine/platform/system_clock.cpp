#include "engine/platform/system_clock.h"

#include <time.h>

#include <algorithm>
#include <chrono>

namespace engine {

SystemClock::SystemClock() {
  // localtime_r need not read the zone settings itself.
  tzset();
}

DateTime SystemClock::utcNow() const {
  const std::int64_t milliseconds =
      std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return DateTime::fromUnixMilliseconds(milliseconds).value_or(DateTime::earliest().withKind(DateTimeKind::Utc));
}

int SystemClock::zoneOffsetMinutesAt(const DateTime& utc) const {
  const std::int64_t utcMilliseconds = utc.unixMilliseconds();
  const time_t seconds = static_cast<time_t>(utcMilliseconds / 1000 - (utcMilliseconds % 1000 < 0));
  tm local{};
  if (!localtime_r(&seconds, &local)) return 0;
  // tm_sec reaches 60 on a leap second.
  const std::optional<DateTime> reading = DateTime::fromCalendar(
      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, std::min(local.tm_sec, 59));
  if (!reading) return 0;  // a zone rule beyond the years 1..9999
  return static_cast<int>((reading->unixMilliseconds() / 1000 - seconds) / 60);
}

}  // namespace engine

/*
 * Converts between UTC and local time through one offset lookup, in which a fixed offset, when
 * set, replaces the zone's own rules.
 */
#include "engine/platform/clock.h"

#include <cstdlib>

#include "engine/platform/iso8601.h"

namespace engine {

int Clock::utcOffsetMinutesAt(const DateTime& utc) const {
  return fixedOffset_ ? *fixedOffset_ : zoneOffsetMinutesAt(utc.withKind(DateTimeKind::Utc));
}

DateTime Clock::toLocal(const DateTime& value) const {
  return value.kind() == DateTimeKind::Local ? value : value.toLocal(utcOffsetMinutesAt(value));
}

DateTime Clock::toUtc(const DateTime& value) const {
  if (value.kind() == DateTimeKind::Utc) return value;
  // The offset depends on the instant being sought: guess with the local reading, then
  // correct once with the offset at the guessed instant.
  const int guess = utcOffsetMinutesAt(value);
  // Say the offset goes from 60 to 120 at 01:00 UTC and the local reading is 01:30. Read as UTC it
  // gives 120, hence 23:30 the day before, where the offset is 60; the second pass yields 00:30
  // UTC.
  const DateTime first = value.toUtc(guess);
  const int corrected = utcOffsetMinutesAt(first);
  return corrected == guess ? first : value.toUtc(corrected);
}

bool Clock::setFixedUtcOffset(std::optional<int> minutes) {
  if (minutes && std::abs(*minutes) > kMaximumOffsetMinutes) return false;
  fixedOffset_ = minutes;
  return true;
}

ManualClock::ManualClock(const DateTime& now) { set(now); }

// utcNow returns now_ as it is, so it has to be stored in UTC.
void ManualClock::set(const DateTime& now) { now_ = toUtc(now); }

bool ManualClock::setIso8601(std::string_view text) {
  const std::optional<DateTime> value = parseIso8601(text);
  if (value) set(*value);
  return value.has_value();
}

void ManualClock::advanceSeconds(double seconds) { now_ = now_.addSeconds(seconds); }

}  // namespace engine

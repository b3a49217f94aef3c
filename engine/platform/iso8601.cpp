/*
 * Reads dates and zone offsets from left to right with a DateTextReader, giving up at the first
 * part that does not fit. Field ranges are left to DateTime::fromCalendar, and text left over
 * after the last part makes the whole input invalid.
 */
#include "engine/platform/iso8601.h"

#include "engine/platform/date_text_reader.h"

namespace engine {

std::optional<DateTime> parseIso8601(std::string_view text) {
  DateTextReader reader(text);
  const std::optional<int> year = reader.readNumber(4, 4);
  if (!year || !reader.consume('-')) return std::nullopt;
  const std::optional<int> month = reader.readNumber(2, 2);
  if (!month || !reader.consume('-')) return std::nullopt;
  const std::optional<int> day = reader.readNumber(2, 2);
  if (!day) return std::nullopt;

  // A date without a time keeps these zeros and means midnight.
  std::optional<int> hour = 0, minute = 0, second = 0, millisecond = 0;
  if (reader.consume('T') || reader.consume('t') || reader.consume(' ')) {
    hour = reader.readNumber(2, 2);
    if (!hour || !reader.consume(':') || !(minute = reader.readNumber(2, 2))) return std::nullopt;
    if (reader.consume(':') && !(second = reader.readNumber(2, 2))) return std::nullopt;
    if ((reader.consume('.') || reader.consume(',')) && !(millisecond = reader.readFractionMilliseconds(1, 9)))
      return std::nullopt;
  }

  std::optional<int> offsetMinutes;
  const bool utc = reader.consume('Z') || reader.consume('z');
  // Once a sign is seen the offset must be readable; a broken one is refused, not taken as a
  // missing zone.
  if (!utc && (reader.peek() == '+' || reader.peek() == '-') && !(offsetMinutes = reader.readUtcOffset()))
    return std::nullopt;
  if (!reader.atEnd()) return std::nullopt;

  // Built as Local even when a zone was given, because toUtc returns a UTC value unshifted.
  // "2026-12-22T10:00+02:00" is checked as 10:00 and then becomes 08:00 UTC, while "Z" only
  // changes the kind.
  const std::optional<DateTime> local =
      DateTime::fromCalendar(*year, *month, *day, *hour, *minute, *second, *millisecond, DateTimeKind::Local);
  if (!local) return std::nullopt;
  if (utc) return local->withKind(DateTimeKind::Utc);
  if (offsetMinutes) return local->toUtc(*offsetMinutes);
  return local;
}

std::optional<int> parseUtcOffset(std::string_view text) {
  if (text == "Z" || text == "z") return 0;
  DateTextReader reader(text);
  const std::optional<int> minutes = reader.readUtcOffset();
  if (!minutes || !reader.atEnd()) return std::nullopt;
  return minutes;
}

}  // namespace engine

#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/date_time.h"

namespace engine {

// Month and day names and the AM/PM designators of one language; the invariant ones are
// English. Days start with Sunday.
struct DateNames {
  std::array<std::string, 12> months;
  std::array<std::string, 12> abbreviatedMonths;
  std::array<std::string, 7> days;
  std::array<std::string, 7> abbreviatedDays;
  std::string am;
  std::string pm;

  static const DateNames& invariant();
};

struct DateFormatOptions {
  const DateNames* names = nullptr;               // invariant names when null
  int utcOffsetMinutes = 0;                       // written by K, z and "o" for local values
  DateTimeKind parsedKind = DateTimeKind::Local;  // kind of parsed texts that carry no zone
};

// The invariant default text form ("MM/dd/yyyy HH:mm:ss").
inline constexpr std::string_view kDefaultDateTimePattern = "G";

// .NET-style patterns. Custom: yyyy yy y, MMMM MMM MM M, dddd ddd dd d, HH H, hh h, mm m,
// ss s, f..fffffff, F..FFFFFFF, tt t, K, zzz zz z, quoted literals ('..' or ".."), \x
// escapes, %x for one field letter alone; anything else is copied. A one-letter pattern is a
// standard form: d D f F g G m M o O s t T u y Y (invariant), "o" being ISO 8601 round trip.
std::string formatDateTime(const DateTime& value, std::string_view pattern, const DateFormatOptions& options = {});

// The exact reverse of formatDateTime for the same pattern; empty for text that does not
// match it completely or names no valid date. Missing date fields default to 0001-01-01; a
// two-digit year means 1950..2049; a text with a zone (K, z, "o") gives the UTC instant.
std::optional<DateTime> parseDateTime(std::string_view text, std::string_view pattern,
                                      const DateFormatOptions& options = {});

}  // namespace engine

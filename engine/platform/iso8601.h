#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/date_time.h"

namespace engine {

// ISO 8601 as given on a command line: "2026-12-22", "2026-12-22T10:00", "…T10:00:00",
// "…T10:00:00.250", with 'T', 't' or a space before the time, and an optional zone "Z",
// "+02:00", "-0530" or "+02". With a zone the result is the UTC instant; without one it
// is a local reading. Empty for anything else.
std::optional<DateTime> parseIso8601(std::string_view text);

// A fixed zone such as "+02:00", "-05:30", "+0530", "+02" or "Z", as minutes east of UTC;
// at most 18 hours either way.
std::optional<int> parseUtcOffset(std::string_view text);

}  // namespace engine

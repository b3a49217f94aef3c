/*
 * Writes the first launch as text, reads it back and decides from the hours part of the elapsed
 * time whether the first-launch test passes. The stored text and the current time must both be
 * local, since one is subtracted directly from the other.
 */
#include "app/core/first_start_check.h"

#include "engine/core/log.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_format.h"
#include "engine/platform/preferences.h"

using namespace engine;

namespace {
constexpr int kHoursThatPass = 11;  // the component must be greater
constexpr long long kMillisecondsPerHour = 3'600'000;
}  // namespace

std::string firstStartText(const DateTime& localTime) { return formatDateTime(localTime, kDefaultDateTimePattern); }

std::optional<int> hoursComponentSince(std::string_view firstStart, const DateTime& localNow) {
  std::optional<DateTime> then = parseDateTime(firstStart, kDefaultDateTimePattern);
  if (!then) return std::nullopt;
  // Truncated towards zero, so a first start in the future gives 0 to -23.
  long long hours = (localNow - *then).count() / kMillisecondsPerHour;
  // The remainder drops whole days and keeps the sign: 30 hours give 6, and -30 hours give -6.
  return static_cast<int>(hours % 24);
}

bool CheckTimeAfterFirstStart(const Preferences& preferences, const Clock& clock, Log& log) {
  // A missing key is the normal state before the first start is stored, so it fails without a log
  // line.
  if (!preferences.has(kFirstTimeEnterInApp)) return false;
  std::string stored = preferences.getString(kFirstTimeEnterInApp);
  std::optional<int> hours = hoursComponentSince(stored, clock.localNow());
  if (!hours) {
    log.warning(std::string(kFirstTimeEnterInApp) + " \"" + stored +
                "\" is no date and time; the first-launch test fails");
    return false;
  }
  return *hours > kHoursThatPass;
}

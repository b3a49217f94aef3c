#pragma once
#include <optional>
#include <string_view>

#include "engine/platform/date_time.h"

namespace engine {

// Wall-clock time: UTC now, and the local zone's offset at any instant. A fixed offset
// (the --tz option) replaces the zone's own rules, so tests and scripts can pick a zone.
class Clock {
 public:
  static constexpr int kMaximumOffsetMinutes = 18 * 60;

  virtual ~Clock() = default;

  virtual DateTime utcNow() const = 0;
  DateTime localNow() const { return toLocal(utcNow()); }

  // Minutes east of UTC that local time is at the given instant.
  int utcOffsetMinutesAt(const DateTime& utc) const;
  DateTime toLocal(const DateTime& value) const;
  // A local reading that a zone change skips or repeats maps to an instant next to it.
  DateTime toUtc(const DateTime& value) const;

  // False (and no change) for an offset beyond 18 hours; nullopt goes back to the zone.
  bool setFixedUtcOffset(std::optional<int> minutes);
  std::optional<int> fixedUtcOffset() const { return fixedOffset_; }

 protected:
  virtual int zoneOffsetMinutesAt(const DateTime& utc) const = 0;

 private:
  std::optional<int> fixedOffset_;
};

// A clock that stands still until told otherwise, for tests and the scripted driver. Its
// own zone is UTC unless a fixed offset is set.
class ManualClock : public Clock {
 public:
  explicit ManualClock(const DateTime& now);

  DateTime utcNow() const override { return now_; }
  void set(const DateTime& now);           // a local value is read in this clock's zone
  bool setIso8601(std::string_view text);  // false and no change for text that is no date
  void advanceSeconds(double seconds);

 protected:
  int zoneOffsetMinutesAt(const DateTime&) const override { return 0; }

 private:
  DateTime now_;
};

}  // namespace engine

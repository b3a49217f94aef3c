#pragma once
#include "engine/platform/clock.h"

namespace engine {

// The operating system's real-time clock and time zone (TZ or the system setting).
class SystemClock : public Clock {
 public:
  SystemClock();
  DateTime utcNow() const override;

 protected:
  int zoneOffsetMinutesAt(const DateTime& utc) const override;
};

}  // namespace engine

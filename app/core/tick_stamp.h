#pragma once
#include <cstdint>

namespace engine {
class Clock;
}

// The current local time as one 64-bit number, the way the platform's date
// type packs a local time: 100-nanosecond ticks since 0001-01-01 00:00 in
// universal time, with the top bit set to say the value was local.
std::int64_t localTimeTickStamp(const engine::Clock& clock);

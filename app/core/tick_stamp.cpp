/*
 * Merges the clock's universal ticks with a flag in bit 63, which makes the returned signed number
 * negative.
 */
#include "app/core/tick_stamp.h"

#include "engine/platform/clock.h"

std::int64_t localTimeTickStamp(const engine::Clock& clock) {
  constexpr std::uint64_t kLocalKindBit = 0x8000000000000000ull;
  auto universalTicks = static_cast<std::uint64_t>(clock.utcNow().ticks());
  return static_cast<std::int64_t>(universalTicks | kLocalKindBit);
}

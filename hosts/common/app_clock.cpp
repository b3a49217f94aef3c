#include "hosts/common/app_clock.h"

#include "engine/platform/system_clock.h"

namespace hosts {

std::unique_ptr<engine::Clock> makeAppClock(const ProgramOptions& options, bool settable,
                                            engine::ManualClock** manual) {
  std::unique_ptr<engine::Clock> clock;
  engine::ManualClock* manualClock = nullptr;
  if (settable || options.clock) {
    auto still = std::make_unique<engine::ManualClock>(engine::SystemClock().utcNow());
    manualClock = still.get();
    clock = std::move(still);
  } else {
    clock = std::make_unique<engine::SystemClock>();
  }
  clock->setFixedUtcOffset(options.utcOffsetMinutes);
  // After the zone, so that a --clock without a zone is read in it.
  if (manualClock && options.clock) manualClock->set(*options.clock);
  if (manual) *manual = manualClock;
  return clock;
}

}  // namespace hosts

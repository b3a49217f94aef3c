#pragma once
#include <memory>

#include "engine/platform/clock.h"
#include "hosts/common/program_options.h"

namespace hosts {

// The app's wall clock for these options: the system clock, or a manual one
// that stands still at --clock (else at the time of the call) when --clock
// is given or `settable` asks for one a script can set. --tz fixes the zone.
// `manual`, when given, receives the manual clock or nullptr.
std::unique_ptr<engine::Clock> makeAppClock(const ProgramOptions& options, bool settable,
                                            engine::ManualClock** manual = nullptr);

}  // namespace hosts

/*
 * Chooses the host kind; a headless request is decided before the environment is consulted.
 */
#include "hosts/common/host_choice.h"

namespace hosts {

HostKind chooseHost(bool headlessRequested, const engine::EnvironmentLookup& environment) {
  if (headlessRequested) return HostKind::Headless;
  // A variable that is set but empty counts as unset.
  auto isSet = [&](const char* name) {
    auto value = environment(name);
    return value && !value->empty();
  };
  return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") ? HostKind::Desktop : HostKind::Headless;
}

}  // namespace hosts

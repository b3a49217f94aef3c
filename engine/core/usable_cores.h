#pragma once
#include <optional>
#include <string_view>

namespace engine {

// How many cores this process may really use: the CPUs of its affinity mask
// (taskset, cpusets), lowered by a cgroup CPU quota (containers, systemd's
// CPUQuota) rounded up; at least 1. The machine's core count is only the
// fallback when neither can be read.
int usableCores();

// The cores a cgroup "cpu.max" line grants ("200000 100000" is 2, "150000
// 100000" rounds up to 2); nothing for "max ..." (no quota) or a malformed line.
std::optional<int> coresOfCpuMax(std::string_view cpuMax);

}  // namespace engine

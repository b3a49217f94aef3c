/*
 * Works out how many cores the process can use from three sources. The affinity mask replaces the
 * hardware thread count when it can be read, and the smallest cgroup v2 quota found can then only
 * lower the result. A source that cannot be read or parsed yields an empty optional and leaves the
 * estimate as it was.
 */
#include "engine/core/usable_cores.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <string>
#include <thread>

namespace engine {

namespace {

// The whole text must be one number: "12x" parses as 12 but stops early, so it is rejected.
std::optional<long long> parseNumber(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> affinityCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
  const int count = CPU_COUNT(&set);
  return count > 0 ? std::optional(count) : std::nullopt;
}

std::string firstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// cgroup v2: the tightest cpu.max from the process's own group up to the root.
std::optional<int> quotaCores() {
  std::ifstream groups("/proc/self/cgroup");
  std::string line;
  std::optional<int> tightest;
  while (std::getline(groups, line)) {
    if (!line.starts_with("0::")) continue;  // the unified hierarchy's line
    std::string group = line.substr(3);
    for (;;) {
      // For "0::/a/b" this tries /a/b, /a and then the root; a file that cannot be opened gives an
      // empty line, which counts as no quota.
      const std::optional<int> cores = coresOfCpuMax(firstLine("/sys/fs/cgroup" + group + "/cpu.max"));
      if (cores && (!tightest || *cores < *tightest)) tightest = cores;
      if (group.empty() || group == "/") break;
      group.resize(group.rfind('/'));
    }
  }
  return tightest;
}

}  // namespace

std::optional<int> coresOfCpuMax(std::string_view cpuMax) {
  const std::size_t space = cpuMax.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const auto quota = parseNumber(cpuMax.substr(0, space)), period = parseNumber(cpuMax.substr(space + 1));
  if (!quota || !period || *quota <= 0 || *period <= 0) return std::nullopt;
  // Adding period - 1 rounds up: 250000 per 100000 gives 349999 / 100000 = 3. The upper bound
  // keeps the cast within int.
  return static_cast<int>(std::clamp((*quota + *period - 1) / *period, 1LL, 1LL << 20));
}

int usableCores() {
  int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (const auto affinity = affinityCores()) cores = *affinity;
  if (const auto quota = quotaCores()) cores = std::min(cores, *quota);
  return std::max(1, cores);
}

}  // namespace engine

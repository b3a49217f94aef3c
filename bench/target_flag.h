#pragma once
#include <hwy/targets.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>

// A SIMD target's name as `--target=` takes it: "avx3", "avx2", "neon"...
inline std::string targetFlagName(std::int64_t target) {
  std::string name = hwy::TargetName(target);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  return name;
}

// Takes `--target=NAME` out of the arguments and pins every dispatched kernel
// of the process (grade and rasteriser) to that target, or, where a kernel
// was not built for it (the grade has no AVX3), to its best one below; false
// when this CPU runs no such target.
inline bool pinTargetFromArguments(int& argc, char** argv) {
  constexpr std::string_view flag = "--target=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!argument.starts_with(flag)) continue;
    const std::string_view wanted = argument.substr(flag.size());
    std::copy(argv + i + 1, argv + argc, argv + i);
    --argc;
    for (std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
      if (targetFlagName(target) != wanted) continue;
      // Highway's better targets have the lower bits.
      hwy::SetSupportedTargetsForTest(hwy::SupportedTargets() & ~(target - 1));
      return true;
    }
    return false;
  }
  return true;
}

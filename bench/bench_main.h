#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// The main of a benchmark program whose peer script first asks it to write
// its inputs: `PROGRAM --write-...=DIR` writes them and exits; anything else
// runs the benchmarks.
inline int benchmarkMain(int argc, char** argv, std::string_view writeFlag,
                         const std::function<bool(const std::string& dir)>& writeInputs) {
  if (argc == 2 && std::string_view(argv[1]).starts_with(writeFlag)) {
    std::string dir(argv[1] + writeFlag.size());
    if (writeInputs(dir)) return 0;
    std::fprintf(stderr, "cannot write the inputs to %s\n", dir.c_str());
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

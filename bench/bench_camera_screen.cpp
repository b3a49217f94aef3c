// The camera screen's whole frame at 1080 x 1920 on all cores: the synthetic
// camera in the preview quad, the colour grade over the 1080 x 1080 window,
// the effect strip, the buttons and the texts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/runtime/engine.h"
#include "app/scene/scene_entry.h"

namespace {

void BM_CameraScreenFrame(benchmark::State& state) {
  auto dataDir = std::filesystem::temp_directory_path() / "vistora-bench-camera-screen";
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  engine::EngineOptions options;
  options.screenWidth = 1080;
  options.screenHeight = 1920;
  options.dataDirectory = dataDir.string();
  options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
  options.threads = static_cast<int>(state.range(0));
  options.logToStderr = false;
  {
    engine::Engine engine(options, engine::EngineBackends{});
    buildScene(engine);
    for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);  // the feed starts and the first look is on
    for (auto _ : state) engine.step(1.0 / 60);
  }
  std::filesystem::remove_all(dataDir);
}
BENCHMARK(BM_CameraScreenFrame)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

// The camera screen's whole frame at 1080 x 1920, on one thread and on all
// cores, back to back and paced at the camera's rate: the synthetic camera in
// the preview quad, the colour grade over the 1080 x 1080 window, the effect
// strip, the buttons and the texts; beside it a memcpy of the framebuffer, the
// floor any frame is measured against; and what the strip's live tile
// pictures add to that frame.
// `--target=NAME` (avx3, avx2, sse4...) pins the rasteriser's and the grade's
// SIMD target, each at most that one; the run's context names those used.
// bench/frame_vs_peers.sh puts them next to ffmpeg's lut3d on the window.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include "app/effects/tile_pictures.h"
#include "app/protocol/protocol.h"
#include "app/scene/scene_entry.h"
#include "bench/target_flag.h"
#include "engine/core/background_worker.h"
#include "engine/core/thread_pool.h"
#include "engine/devices/synthetic_camera.h"
#include "engine/grading/grade_kernel.h"
#include "engine/graphics/post_effect.h"
#include "engine/graphics/render_backend.h"
#include "engine/render/rasterizer.h"
#include "engine/render/span_ops.h"
#include "engine/runtime/engine.h"

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// The app on a fresh data folder, opened on the camera screen and run until
// the feed has started and the first look is on; the folder goes with it.
class CameraScreenRun {
 public:
  CameraScreenRun(const char* folder, int threads, engine::EngineBackends backends = {})
      : dataDir_(std::filesystem::temp_directory_path() / folder) {
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    engine::EngineOptions options;
    options.screenWidth = kWidth;
    options.screenHeight = kHeight;
    options.dataDirectory = dataDir_.string();
    options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
    options.threads = threads;
    options.logToStderr = false;
    engine_.emplace(options, std::move(backends));
    buildScene(*engine_);
    // The app opens on home; the granted camera permission opens the camera screen.
    engine_->scene()
        .find(protocol::object::kHub)
        ->sendMessage(protocol::callback::ProsoPermisijuZaKameru, std::string());
    for (int i = 0; i < 30; ++i) engine_->step(1.0 / 60);
  }
  ~CameraScreenRun() {
    engine_.reset();
    std::filesystem::remove_all(dataDir_);
  }
  engine::Engine& engine() { return *engine_; }

 private:
  std::filesystem::path dataDir_;
  std::optional<engine::Engine> engine_;
};

// Frames back to back, stepped by 1/fps. At the camera's 30 every frame brings
// a new camera picture and draws it; at 60, as on a 60 Hz display, every
// other frame has nothing new and draws nothing, which takes the same serial
// time on any number of threads. Besides the mean, the median frame
// (median_ms): a virtual machine's pauses of up to milliseconds, now and then,
// move the mean by a quarter but the median hardly at all.
void BM_CameraScreenFrame(benchmark::State& state) {
  CameraScreenRun run("vistora-bench-camera-screen", static_cast<int>(state.range(0)));
  const double step = 1.0 / double(state.range(1));
  std::vector<double> frames;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    run.engine().step(step);
    frames.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::nth_element(frames.begin(), frames.begin() + frames.size() / 2, frames.end());
  state.counters["median_ms"] = frames[frames.size() / 2];
  state.counters["threads"] = run.engine().threads().threadCount();
}
BENCHMARK(BM_CameraScreenFrame)
    ->ArgNames({"threads", "fps"})
    ->ArgsProduct({{1, 0}, {30, 60}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

double processCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Frames a camera frame apart, as a phone's preview draws them: what every
// thread of the process spends per frame (cpu_ms, which the workers' spinning
// adds to) and the time the frame takes (frame_ms).
void BM_CameraScreenPacedFrame(benchmark::State& state) {
  CameraScreenRun run("vistora-bench-camera-screen-paced", static_cast<int>(state.range(0)));
  constexpr double rate = engine::SyntheticCameraBackend::kFramesPerSecond;
  const auto pace =
      std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(1 / rate));
  double frame = 0;
  auto next = std::chrono::steady_clock::now();
  const double cpuBefore = processCpuSeconds();
  for (auto _ : state) {
    next += pace;
    std::this_thread::sleep_until(next);
    const auto start = std::chrono::steady_clock::now();
    run.engine().step(1 / rate);
    frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // Over the sleeps too, where the workers' spin after a frame would fall.
  const double cpu = processCpuSeconds() - cpuBefore;
  state.counters["cpu_ms"] = cpu * 1e3 / double(state.iterations());
  state.counters["frame_ms"] = frame * 1e3 / double(state.iterations());
}
BENCHMARK(BM_CameraScreenPacedFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("threads")
    ->Iterations(90)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A backend that does on the main thread all that the software one does
// there (the quads' set-up, the effects' prepare) and paints nothing: a frame
// through it is the serial part of a frame, which bounds the scaling over cores.
class SetUpOnlyBackend : public engine::RenderBackend {
 public:
  explicit SetUpOnlyBackend(engine::Log& log) : rasterizer_(log) {}
  void beginFrame(engine::Image& picture, int width, int height) override {
    if (picture.width != width || picture.height != height) picture = engine::Image(width, height);
    picture_ = &picture;
    batchesUsed_ = 0;
  }
  void clear(engine::IntRect, engine::Color) override {}
  void drawQuads(engine::IntRect clip, std::span<const engine::DrawQuad> quads) override {
    // A batch per draw command, as the software backend keeps them.
    if (batchesUsed_ == batches_.size()) batches_.emplace_back();
    rasterizer_.prepare(batches_[batchesUsed_++], *picture_, clip, quads);
  }
  void applyPostEffect(engine::IntRect, engine::PostEffect& effect) override { effect.prepare(); }
  void finishFrame() override {}

 private:
  engine::Rasterizer rasterizer_;
  std::vector<engine::QuadBatch> batches_;
  std::size_t batchesUsed_ = 0;
  engine::Image* picture_ = nullptr;
};

void BM_CameraScreenSerialPart(benchmark::State& state) {
  engine::EngineBackends backends;
  backends.renderer = [](engine::Log& log, engine::ThreadPool&) { return std::make_unique<SetUpOnlyBackend>(log); };
  CameraScreenRun run("vistora-bench-camera-screen-serial", 1, std::move(backends));
  for (auto _ : state) run.engine().step(1.0 / 60);
}
BENCHMARK(BM_CameraScreenSerialPart)->Unit(benchmark::kMicrosecond)->UseRealTime();

// What the strip's live tile pictures add to a frame: rounds of 60 frames
// with them and 60 without, interleaved, on every core. Counters: the
// medians of the rounds' mean frame times, the median of the per-round
// differences and its range.
void BM_TilePicturesAdded(benchmark::State& state) {
  CameraScreenRun run("vistora-bench-tile-pictures", 0);
  engine::Engine& engine = run.engine();
  auto* pictures = engine.scene().find("Slajder_i_kliker")->getComponent<TilePictures>();
  auto meanFrame = [&](bool on) {
    pictures->setEnabled(on);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 60; ++i) engine.step(1.0 / 60);
    engine.background().waitIdle();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / 60;
  };
  std::vector<double> with, without, added;
  for (auto _ : state) {
    double on = meanFrame(true), off = meanFrame(false);
    with.push_back(on);
    without.push_back(off);
    added.push_back(on - off);
  }
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["with_ms"] = median(with);
  state.counters["without_ms"] = median(without);
  state.counters["added_ms"] = median(added);
  state.counters["added_min_ms"] = *std::min_element(added.begin(), added.end());
  state.counters["added_max_ms"] = *std::max_element(added.begin(), added.end());
  state.counters["threads"] = engine.threads().threadCount();
}
BENCHMARK(BM_TilePicturesAdded)->Iterations(31)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MemcpyFramebuffer(benchmark::State& state) {
  std::vector<std::uint8_t> from(std::size_t(kWidth) * kHeight * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(from.size()));
}
BENCHMARK(BM_MemcpyFramebuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!pinTargetFromArguments(argc, argv)) {
    std::fprintf(stderr, "bench_camera_screen: no such SIMD target for this CPU\n");
    return 1;
  }
  benchmark::AddCustomContext("raster_target", engine::raster::rasterTargetName());
  benchmark::AddCustomContext("grade_target", engine::gradeTargetName());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

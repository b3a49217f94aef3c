// The colour grade on the preview window: a 1080x1080 RGBA8 camera-like frame
// through a non-trivial 33-point look (also 17 and 65 points), on one thread
// and on every core, with an "Mpx/s" counter; one grade per core on every
// core at once, which shows what a core's speed drops to under an all-core
// load; the thread pool's cost of an empty batch; the .cube parse of that
// look; and the strip texture to packed table conversion a look switch costs.
// `--target=NAME` (avx2, sse4, ssse3, neon...) pins the grade to that SIMD
// target (to AVX2 for avx3, which the grade is not built for); without it the
// dispatcher chooses, and the run's context names the target used.
// `bench_lut --write-inputs=DIR` writes DIR/look.cube, DIR/frame.rgba (raw
// RGBA8) and DIR/ours.rgba (our graded frame) for bench/lut_vs_peers.sh.
#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "bench/bench_main.h"
#include "bench/target_flag.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/core/usable_cores.h"
#include "engine/grading/cube_file.h"
#include "engine/grading/grade_kernel.h"
#include "engine/grading/grade_pixels.h"
#include "engine/grading/lut_strip.h"
#include "engine/grading/packed_lut.h"
#include "engine/render/image_region.h"

namespace {

using namespace engine;

constexpr int kSide = 1080;
constexpr double kFrameMegapixels = kSide * kSide / 1e6;

// Smooth gradients as a lit face and a wall give, plus sensor noise of about
// two levels; fixed seed, so the peers see the same pixels.
Image cameraFrame() {
  Image image(kSide, kSide);
  std::uint32_t state = 12345;
  auto noise = [&] {
    state = state * 1664525u + 1013904223u;
    return int(state >> 24 & 7) - int(state >> 28 & 7);
  };
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double base[3] = {0.55 + 0.35 * std::sin(x * 0.004 + y * 0.002), 0.45 + 0.3 * std::sin(y * 0.005 + 1),
                              0.4 + 0.35 * std::cos((x - y) * 0.003)};
      std::uint8_t* p = image.pixel(x, y);
      for (int c = 0; c < 3; ++c) p[c] = std::uint8_t(std::clamp(int(base[c] * 255) + noise(), 0, 255));
      p[3] = 255;
    }
  return image;
}

// A film-like look: an S-curve, teal shadows and warm highlights, more
// saturation and a little cross-talk, so no channel is separable.
Lut3D filmLook(int size) {
  Lut3D lut(size);
  for (Vec3& v : lut.entries()) {
    auto curve = [](float c) { return c + 0.6f * (c * c * (3 - 2 * c) - c); };
    Vec3 out{curve(v.x), curve(v.y), curve(v.z)};
    const float luma = 0.2126f * out.x + 0.7152f * out.y + 0.0722f * out.z;
    const float shadow = (1 - luma) * (1 - luma), highlight = luma * luma;
    out = out + Vec3{-0.04f, 0.01f, 0.05f} * shadow + Vec3{0.06f, 0.02f, -0.05f} * highlight;
    out = Vec3{luma, luma, luma} + (out - Vec3{luma, luma, luma}) * 1.25f;
    out.x += 0.05f * (v.y - v.x);
    v = {clamp01(out.x), clamp01(out.y), clamp01(out.z)};
  }
  return lut;
}

ImageRegion wholeOf(Image& image) { return regionOf(image, {0, 0, image.width, image.height}); }

int allCores() { return usableCores(); }

void BM_Grade(benchmark::State& state) {
  const PackedLut lut(filmLook(int(state.range(0))));
  ThreadPool pool(int(state.range(1)));
  Image source = cameraFrame(), target(kSide, kSide);
  for (auto _ : state) {
    gradePixels(lut, wholeOf(source), wholeOf(target), pool);
    benchmark::DoNotOptimize(target.rgba.data());
  }
  state.counters["Mpx/s"] = benchmark::Counter(kFrameMegapixels, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Grade)
    ->ArgNames({"lut", "threads"})
    ->ArgsProduct({{17, 33, 65}, {1, allCores()}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// One grade per core at once, each of its own rows on one thread: how much a
// core's own speed drops when every core is busy. On the whole frame that is
// the shared cache and memory and the clock an all-core load runs at; on 72
// rows, which stay in a core's own cache, the clock alone. The time per
// frame against the one-core run bounds what any split of a frame over the
// cores can gain.
void BM_GradeOnEveryCoreAtOnce(benchmark::State& state) {
  const PackedLut lut(filmLook(33));
  ThreadPool pool(1);
  Image frame = cameraFrame();
  const int rows = int(state.range(0));
  ImageRegion source = regionOf(frame, {0, 0, kSide, rows});
  Image target(kSide, rows);
  for (auto _ : state) {
    gradePixels(lut, source, wholeOf(target), pool);
    benchmark::DoNotOptimize(target.rgba.data());
  }
}
BENCHMARK(BM_GradeOnEveryCoreAtOnce)
    ->ArgName("rows")
    ->Arg(kSide)
    ->Arg(72)
    ->Threads(1)
    ->Threads(allCores())
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The 33-point grade with one SIMD target pinned, for every target the CPU
// runs (registered in main), so that a run with random interleaving compares
// them side by side with the dispatcher's choice above.
void BM_GradeOnTarget(benchmark::State& state, std::int64_t target) {
  hwy::SetSupportedTargetsForTest(target);
  BM_Grade(state);
  hwy::SetSupportedTargetsForTest(0);
}

void registerPerTargetGrades() {
  for (std::int64_t target : gradeTargets()) {
    benchmark::RegisterBenchmark((std::string("BM_GradeOnTarget/") + targetFlagName(target)).c_str(), BM_GradeOnTarget,
                                 target)
        ->ArgNames({"lut", "threads"})
        ->ArgsProduct({{33}, {1, allCores()}})
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
  }
}

// The pool's own cost of one batch over the frame's rows, with nothing to do:
// the floor under the all-core grade (at most 20 us is the aim). Batches come
// back to back, as in a frame, so the workers are still spinning.
void BM_EmptyBatch(benchmark::State& state) {
  ThreadPool pool(allCores());
  for (auto _ : state)
    pool.parallelFor(
        kSide, [](int, int) {}, 8);  // the grade's smallest band
}
BENCHMARK(BM_EmptyBatch)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_ParseCube33(benchmark::State& state) {
  const std::string text = writeCube(filmLook(33), "Film");
  Log log(16, false);
  for (auto _ : state) benchmark::DoNotOptimize(parseCube(text, "film.cube", log));
  state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseCube33)->Unit(benchmark::kMillisecond);

void BM_StripToTable33(benchmark::State& state) {
  const Image strip = lutToStrip(filmLook(33));
  Log log(16, false);
  for (auto _ : state) benchmark::DoNotOptimize(PackedLut(*lutFromStrip(strip, "film.png", log)));
}
BENCHMARK(BM_StripToTable33)->Unit(benchmark::kMillisecond);

bool writeFile(const std::string& path, const void* data, std::size_t bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(data), std::streamsize(bytes));
  return bool(out);
}

bool writeInputs(const std::string& dir) {
  const Lut3D look = filmLook(33);
  const std::string cube = writeCube(look, "Film");
  Image frame = cameraFrame(), graded(kSide, kSide);
  ThreadPool pool(1);
  gradePixels(PackedLut(look), wholeOf(frame), wholeOf(graded), pool);
  return writeFile(dir + "/look.cube", cube.data(), cube.size()) &&
         writeFile(dir + "/frame.rgba", frame.rgba.data(), frame.byteSize()) &&
         writeFile(dir + "/ours.rgba", graded.rgba.data(), graded.byteSize());
}

}  // namespace

int main(int argc, char** argv) {
  if (!pinTargetFromArguments(argc, argv)) {
    std::fprintf(stderr, "bench_lut: the grade has no such SIMD target for this CPU\n");
    return 1;
  }
  benchmark::AddCustomContext("grade_target", gradeTargetName());
  registerPerTargetGrades();
  return benchmarkMain(argc, argv, "--write-inputs=", writeInputs);
}

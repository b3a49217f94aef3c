// A whole engine frame at 1080 x 1920: a full-window textured quad, 30 UI
// quads and 10 text meshes, rendered on one thread and on all cores, next to
// a plain copy of the framebuffer (the floor of any frame).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>

#include "engine/assets/asset_cache.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

// Builds the fixed scene and returns it already warmed up, so that timing starts on a frame with
// nothing left to set up. Every object stands still afterwards, so each later step is given the
// same scene.
std::unique_ptr<Engine> makeEngine(int threads) {
  EngineOptions options;
  options.screenWidth = kWidth;
  options.screenHeight = kHeight;
  options.dataDirectory = std::filesystem::temp_directory_path().string();
  options.threads = threads;
  options.logToStderr = false;
  auto engine = std::make_unique<Engine>(options, EngineBackends{});
  Scene& scene = engine->scene();

  SceneObject& cam = scene.createObject("Main Camera");
  cam.setLocalPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = 5;

  Image picture(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      std::uint8_t* p = picture.pixel(x, y);
      // Red and green ramp slowly across the picture (x = 1079 gives 254), while the blue XOR
      // pattern changes from pixel to pixel, so no area is one flat colour.
      p[0] = std::uint8_t(x * 255 / kWidth), p[1] = std::uint8_t(y * 255 / kHeight), p[2] = std::uint8_t((x ^ y) & 255);
      p[3] = 255;
    }
  SceneObject& background = scene.createObject("Picture");
  // An orthographic size of 5 shows 10 units of height, so the quad is 10 high and 10 * 1080 /
  // 1920 = 5.625 wide, which just fills the window.
  background.setLocalScale({10.0f * kWidth / kHeight, 10, 1});
  auto material = makeMaterial(engine->assets().createTexture(std::move(picture), "picture"));
  // Every pixel has alpha 255, so drawing without blending loses nothing.
  material->blend = BlendMode::Opaque;
  background.addComponent<QuadRenderer>(material);

  Image icon(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      std::uint8_t* p = icon.pixel(x, y);
      int dx = x - 48, dy = y - 48;
      // A disc of radius 44 at alpha 230 on a clear ground: the buttons need real blending inside
      // and have empty corners.
      p[0] = 240, p[1] = 240, p[2] = 240, p[3] = dx * dx + dy * dy < 44 * 44 ? 230 : 0;
    }
  auto iconMaterial = makeMaterial(engine->assets().createTexture(std::move(icon), "icon"));
  for (int i = 0; i < 30; ++i) {
    SceneObject& button = scene.createObject("Button" + std::to_string(i));
    // Six columns by five rows: i = 17 lands in column 5, row 2, at x = 2.4, y = -3.5.
    button.setLocalPosition({-2.4f + (i % 6) * 0.96f, -4.5f + (i / 6) * 0.5f, -1});
    button.setLocalScale({0.45f, 0.45f, 1});
    button.addComponent<QuadRenderer>(iconMaterial).sortingOrder = 1;
  }
  for (int i = 0; i < 10; ++i) {
    SceneObject& label = scene.createObject("Label" + std::to_string(i));
    label.setLocalPosition({0, 4.5f - i * 0.45f, -1});
    TextMesh& text = label.addComponent<TextMesh>();
    text.text = "Look number " + std::to_string(i + 1) + ": Casual";
    text.fontSize = 4;
    text.sortingOrder = 2;
  }
  engine->step(1.0 / 60);  // lays out the texts and fills the glyph atlas
  return engine;
}

void BM_Frame(benchmark::State& state) {
  auto engine = makeEngine(static_cast<int>(state.range(0)));
  for (auto _ : state) engine->step(1.0 / 60);
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
// An argument of 0 means all cores. Wall time is what counts here, as the main thread's CPU time
// would leave out the workers' share.
BENCHMARK(BM_Frame)->Arg(1)->Arg(0)->ArgName("threads")->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FramebufferCopy(benchmark::State& state) {
  std::vector<std::uint8_t> from(std::size_t(kWidth) * kHeight * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    // Without this and the clobber below, the compiler could drop copies that nothing reads.
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FramebufferCopy)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// Animation costs: sampling one curve (smooth, linear and constant keys) next
// to a bare linear interpolation between two numbers, and the frame update of
// a scene whose 200 titles each play a clip, next to the same scene idle.
// Run with --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true
// to get interleaved rounds, medians and spreads.
#include <benchmark/benchmark.h>

#include "engine/animation/animation.h"
#include "engine/animation/clip_parser.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

AnimationCurve benchCurve(Tangent tangent) {
  return AnimationCurve(
      {{0, 0, tangent}, {0.2f, 3, tangent}, {0.4f, -1, tangent}, {0.6f, 5, tangent}, {0.83f, 0, tangent}});
}

// Times spread over the curve, so the key search does not always land alike.
float timeAt(std::size_t i) { return static_cast<float>(i % 97) * (0.9f / 97); }

void sampleCurve(benchmark::State& state, Tangent tangent) {
  AnimationCurve curve = benchCurve(tangent);
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(curve.sample(timeAt(i++)));
}

void BM_CurveSmooth(benchmark::State& state) { sampleCurve(state, Tangent::Smooth); }
void BM_CurveLinear(benchmark::State& state) { sampleCurve(state, Tangent::Linear); }
void BM_CurveConstant(benchmark::State& state) { sampleCurve(state, Tangent::Constant); }

// The floor: one interpolation between two known numbers.
void BM_PlainLerp(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(lerp(0, 3, timeAt(i++) / 0.9f));
}

// A title's slide: position, scale and the label's fade, with an event.
constexpr const char* kTitleClip = R"(length 0.83
wrap loop
curve position.x smooth
0    12
0.5  -0.4
0.83 0
curve scale.x smooth
0    0.8
0.83 1
curve color.a linear on Label
0    0
0.4  1
event 0.5 Landed
)";

struct TitleScene {
  Log log{64, false};
  Scene scene{log};
  std::vector<Animation*> animations;

  explicit TitleScene(int count) {
    ClipPtr clip = parseClip(kTitleClip, "title.clip", log);
    for (int i = 0; i < count; ++i) {
      SceneObject& title = scene.createObject("Title" + std::to_string(i));
      title.addComponent<SpriteRenderer>();
      scene.createObject("Label", &title).addComponent<TextMesh>().text = "Camera";
      Animation& animation = title.addComponent<Animation>();
      animation.addClip(clip);
      animations.push_back(&animation);
    }
  }
  void frame() {
    scene.clock().frame++;
    scene.clock().time += 1.0 / 60;
    scene.clock().deltaTime = 1.0 / 60;
    scene.runUpdates();
    scene.runRoutines();
    scene.runLateUpdates();
    scene.runEndOfFrame();
    scene.flushDestroyed();
  }
};

void BM_Frame200TitlesPlaying(benchmark::State& state) {
  TitleScene titles(200);
  for (Animation* a : titles.animations) a->play("title");
  for (auto _ : state) titles.frame();
}

void BM_Frame200TitlesIdle(benchmark::State& state) {
  TitleScene titles(200);
  for (auto _ : state) titles.frame();
}

}  // namespace

BENCHMARK(BM_CurveSmooth);
BENCHMARK(BM_CurveLinear);
BENCHMARK(BM_CurveConstant);
BENCHMARK(BM_PlainLerp);
BENCHMARK(BM_Frame200TitlesPlaying)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame200TitlesIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();

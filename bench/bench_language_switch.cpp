// A switch of the interface language on a fresh app at 1080x1920 (home
// screen, fonts not yet opened, no glyph drawn), by the J key as a user of
// the developer keys would: the main-thread time of each of the 60 frames
// from the switch on, and of the 30 frames after opening the settings screen
// in the new language. The CJK languages against French, the peer, in
// interleaved rounds; prints the median and spread over the rounds of the
// slowest frame and the count of frames over 1/60 s.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/core/app_context.h"
#include "app/localisation/jezici.h"
#include "app/localisation/spisak_tekstova.h"
#include "app/scene/scene_entry.h"
#include "engine/devices/input_state.h"
#include "engine/render/span_ops.h"
#include "engine/runtime/engine.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrame = 1.0 / 60;
constexpr int kRounds = 7;

struct Result {
  double slowest = 0;  // ms
  int over = 0;        // frames over 1/60 s
};

double step(engine::Engine& engine) {
  auto start = Clock::now();
  engine.step(kFrame);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void count(Result& r, double ms) {
  r.slowest = std::max(r.slowest, ms);
  r.over += ms > kFrame * 1000;
}

// One fresh app switched to `jezik`: the switch on the home screen, then the settings screen.
std::pair<Result, Result> measure(int jezik, const std::filesystem::path& data) {
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  engine::EngineOptions options;
  options.dataDirectory = data.string();
  options.assetRoots = {VISTORA_SOURCE_DIR "/assets"};
  options.logToStderr = false;
  engine::Engine engine(options, engine::EngineBackends{});
  buildScene(engine);
  for (int i = 0; i < 10; ++i) engine.step(kFrame);

  Spisak_Tekstova& katalog = *appContext(engine).katalog;
  katalog.brojac = jezik - 1;  // the next J goes to `jezik`
  engine.input().pressKey("j");
  engine.step(kFrame);
  engine.input().releaseKey("j");
  std::pair<Result, Result> out;
  for (int i = 0; i < 60; ++i) count(out.first, step(engine));
  engine.scene().findByPath("/PocetniEkran")->setActive(false);
  engine.scene().findByPath("/HolderSettings")->setActive(true);
  for (int i = 0; i < 30; ++i) count(out.second, step(engine));
  return out;
}

void report(const char* what, const char* ime, std::vector<Result> rounds) {
  std::sort(rounds.begin(), rounds.end(), [](const Result& a, const Result& b) { return a.slowest < b.slowest; });
  int worstOver = 0;
  for (const Result& r : rounds) worstOver = std::max(worstOver, r.over);
  std::printf("%-12s %-22s slowest frame: median %6.2f ms (%6.2f .. %6.2f)  frames over 1/60 s: at most %d\n", ime,
              what, rounds[rounds.size() / 2].slowest, rounds.front().slowest, rounds.back().slowest, worstOver);
}

}  // namespace

int main() {
  const std::vector<int> jezici{1, 22, 24, 20};  // French (the peer), Chinese, Japanese, Korean
  std::printf("raster SIMD target: %s; %d rounds\n", engine::raster::rasterTargetName(), kRounds);
  auto data = std::filesystem::temp_directory_path() / "vistora-bench-language";
  std::map<int, std::vector<Result>> switches, settings;
  for (int round = 0; round < kRounds; ++round)
    for (int jezik : jezici) {
      auto [s, t] = measure(jezik, data);
      switches[jezik].push_back(s);
      settings[jezik].push_back(t);
    }
  for (int jezik : jezici) {
    const char* ime = jezici::svi()[static_cast<std::size_t>(jezik)].ime;
    report("switch on home", ime, switches[jezik]);
    report("then settings opened", ime, settings[jezik]);
  }
  std::filesystem::remove_all(data);
}

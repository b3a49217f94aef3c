#include "engine/animation/clip_events.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {
namespace {

// After a long stall a short looping clip would pass the same events many
// times in one frame; only the latest cycles are worth replaying.
constexpr double kMostCyclesPerStep = 64;

}  // namespace

void eventsPassed(const AnimationClip& clip, double from, double to, bool firstStep,
                  std::vector<const ClipEvent*>& out) {
  out.clear();
  if (clip.events.empty() || to < from) return;
  std::vector<std::pair<double, const ClipEvent*>> passed;
  double lo = from + kTimeSlack, hi = to + kTimeSlack;
  auto consider = [&](double at, const ClipEvent& e) {
    if ((at > lo || (firstStep && at <= lo)) && at <= hi) passed.emplace_back(at, &e);
  };
  const double length = clip.length;
  bool cycles = length > 0 && (clip.wrap == WrapMode::Loop || clip.wrap == WrapMode::PingPong);
  if (!cycles) {
    for (const ClipEvent& e : clip.events) consider(e.time, e);
  } else {
    lo = std::max(lo, hi - kMostCyclesPerStep * length);
    double firstCycle = std::floor(lo / length), lastCycle = std::floor(hi / length);
    for (double k = firstCycle; k <= lastCycle; ++k) {
      bool backwards = clip.wrap == WrapMode::PingPong && std::fmod(k, 2.0) != 0;
      for (const ClipEvent& e : clip.events) {
        double phase = backwards ? length - e.time : e.time;
        // A ping-pong turning point belongs to the cycle that ends there.
        if (clip.wrap == WrapMode::PingPong && k > 0 && phase == 0) continue;
        consider(k * length + phase, e);
      }
    }
  }
  std::stable_sort(passed.begin(), passed.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [at, e] : passed) out.push_back(e);
}

}  // namespace engine

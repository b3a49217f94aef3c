/*
 * Converts wrap modes to and from their text names through one shared table, and maps the total
 * play time to a time within the clip.
 */
#include "engine/animation/wrap_mode.h"

#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

constexpr std::array<std::pair<WrapMode, std::string_view>, 4> kNames{{
    {WrapMode::Once, "once"},
    {WrapMode::Loop, "loop"},
    {WrapMode::PingPong, "ping-pong"},
    {WrapMode::ClampForever, "clamp-forever"},
}};

}  // namespace

std::string_view wrapModeName(WrapMode mode) {
  for (auto [m, name] : kNames)
    if (m == mode) return name;
  return {};
}

std::optional<WrapMode> parseWrapMode(std::string_view name) {
  for (auto [m, n] : kNames)
    if (n == name) return m;
  return std::nullopt;
}

float clipTimeAt(double elapsed, float length, WrapMode mode) {
  if (length <= 0 || elapsed <= 0) return 0;
  switch (mode) {
    case WrapMode::Once:
    case WrapMode::ClampForever: return static_cast<float>(std::min<double>(elapsed, length));
    // A play time of exactly the length gives 0, the first pose again.
    case WrapMode::Loop: return static_cast<float>(std::fmod(elapsed, double{length}));
    case WrapMode::PingPong: {
      // For a 2 s clip, 2.5 s of play gives cycle 1 and phase 0.5; odd cycles run backwards, so
      // the result is 1.5.
      double cycle = std::floor(elapsed / length), phase = elapsed - cycle * length;
      bool backwards = std::fmod(cycle, 2.0) != 0;
      return static_cast<float>(backwards ? length - phase : phase);
    }
  }
  return 0;
}

}  // namespace engine

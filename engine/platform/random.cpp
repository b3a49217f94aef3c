#include "engine/platform/random.h"

#include <algorithm>

namespace engine {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const std::uint64_t span = static_cast<std::uint64_t>(std::int64_t{maxExclusive} - minInclusive);
  // Draws at or above the last whole multiple of the span are redrawn, so every value is
  // equally likely.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - (std::uint64_t{1} << 32) % span;
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return static_cast<int>(std::int64_t{minInclusive} + static_cast<std::int64_t>(draw % span));
}

float Random::value() {
  constexpr std::uint32_t kSteps = (1u << 24) - 1;  // every step exactly representable as a float
  return static_cast<float>(engine_() >> 8) / static_cast<float>(kSteps);
}

float Random::rangeFloat(float minInclusive, float maxInclusive) {
  const float t = value();
  if (t == 1.0f) return maxInclusive;
  const double result = minInclusive + t * (static_cast<double>(maxInclusive) - minInclusive);
  return std::clamp(static_cast<float>(result), std::min(minInclusive, maxInclusive),
                    std::max(minInclusive, maxInclusive));
}

}  // namespace engine

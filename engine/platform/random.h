#pragma once
#include <cstdint>
#include <random>

namespace engine {

// Seeded random numbers that are the same on every platform and standard library: the
// Mersenne Twister's output is fixed by the standard, and the mapping to ranges is ours
// (the standard distributions differ between libraries).
class Random {
 public:
  explicit Random(std::uint32_t seed) : engine_(seed) {}

  void reseed(std::uint32_t seed) { engine_.seed(seed); }
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int range(int minInclusive, int maxExclusive);
  // Uniform between the two bounds, both included, in either order.
  float rangeFloat(float minInclusive, float maxInclusive);
  // Uniform in [0, 1], both ends included.
  float value();

 private:
  std::mt19937 engine_;
};

}  // namespace engine

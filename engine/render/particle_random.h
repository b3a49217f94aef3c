#pragma once
#include <cstdint>

namespace engine {

// PCG32 (O'Neill): small, fast and the same sequence on every platform, so a
// seeded emitter replays exactly.
class ParticleRandom {
 public:
  explicit ParticleRandom(std::uint64_t seed) : state_(0), increment_(seed << 1u | 1u) {
    next();
    state_ += seed;
    next();
  }

  std::uint32_t next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
  }

  // Uniform in [0, 1), 24 bits so that every value is exact in a float.
  float unit() { return float(next() >> 8) * (1.0f / 16777216.0f); }
  float between(float low, float high) { return low + (high - low) * unit(); }

 private:
  std::uint64_t state_;
  std::uint64_t increment_;
};

}  // namespace engine

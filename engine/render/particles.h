#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/particle_random.h"

namespace engine {

struct ValueRange {
  float min = 0, max = 0;  // each particle draws a value in between
};

struct ParticleBurst {
  float time = 0;  // seconds into each emission cycle
  int count = 0;
};

// Keys of a curve over a particle's life, at times 0 (birth) .. 1 (death);
// values in between are interpolated linearly.
struct SizeKey {
  float time = 0;
  float scale = 1;
};
struct ColorKey {
  float time = 0;
  Color color;
};

struct ParticleSettings {
  float duration = 5;  // one emission cycle, seconds
  bool looping = true;
  float emissionRate = 10;  // particles per second
  std::vector<ParticleBurst> bursts;
  ValueRange lifetime{1, 1};  // seconds
  ValueRange startSpeed{1, 1};
  Vec3 direction{0, 1, 0};
  float coneAngle = 25;  // degrees between `direction` and the widest start direction
  ValueRange startSize{1, 1};
  ValueRange startRotation{0, 0};  // degrees
  ValueRange rotationSpeed{0, 0};  // degrees per second
  Color startColor = Color::white();
  Vec3 gravity{0, 0, 0};                    // acceleration, units per second squared
  std::vector<SizeKey> sizeOverLifetime;    // scales the start size; none: 1
  std::vector<ColorKey> colorOverLifetime;  // multiplies the start colour; none: white
  int maxParticles = 1000;
  std::uint64_t seed = 1;
};

struct Particle {
  // What drawing needs, in the emitter's own space.
  Vec3 position;
  float size = 0;
  Color color;
  float rotation = 0;  // degrees
  // The simulation's own state.
  Vec3 velocity;
  float age = 0, lifetime = 0;
  float startSize = 0, rotationSpeed = 0;
};

// A particle emitter at the origin of its own space. Motion is integrated
// exactly under constant gravity and each particle is born at its own moment
// inside a step, so the same seed and steps give the same particles, and a
// long step looks like many short ones.
class ParticleEmitter {
 public:
  explicit ParticleEmitter(ParticleSettings settings);

  void update(float dt);
  // Emits `count` particles now, beside the rate and bursts.
  void emit(int count);
  // Stops or resumes the rate and bursts; live particles play out.
  void setEmitting(bool emitting) { emitting_ = emitting; }
  bool emitting() const { return emitting_; }
  // Back to the state just after construction: no particles, time 0, the seed's first numbers.
  void restart();

  // Oldest first, which is also the order to draw them in.
  std::span<const Particle> particles() const { return particles_; }
  const ParticleSettings& settings() const { return settings_; }
  // The colour of the particles born from now on.
  void setStartColor(Color color) { settings_.startColor = color; }
  double time() const { return time_; }

 private:
  void spawn(float age);
  void emitByRate(double from, double to);
  void emitBursts(double from, double to);
  void refreshLooks(Particle& p) const;

  ParticleSettings settings_;
  ParticleRandom random_;
  std::vector<Particle> particles_;
  double time_ = 0;
  double rateCarry_ = 0;  // the fraction of a particle the rate owes so far
  bool emitting_ = true;
};

}  // namespace engine

/*
 * Drives particle emitters with fixed settings and time steps and compares the live particles with
 * results worked out by hand. The tests cover repeatability by seed, emission by rate and by
 * burst, lifetime, motion, curves over life, and limits under absurd input. Where the outcome
 * should not depend on the frame rate, the same span of time is cut into different numbers of
 * steps.
 */
#include "engine/render/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

// Gives lifetime, speed, size and rotation speed a real range, so that particles depend on the
// seed and a difference between two emitters can show.
ParticleSettings sparks() {
  ParticleSettings s;
  s.emissionRate = 40;
  s.bursts = {{0, 10}};
  s.lifetime = {0.5f, 1.5f};
  s.startSpeed = {2, 4};
  s.coneAngle = 30;
  s.gravity = {0, -9.8f, 0};
  s.startSize = {0.1f, 0.3f};
  s.rotationSpeed = {-90, 90};
  s.sizeOverLifetime = {{0, 1}, {1, 0}};
  s.colorOverLifetime = {{0, {1, 1, 1, 1}}, {1, {1, 0.5f, 0, 0}}};
  s.seed = 7;
  return s;
}

void run(ParticleEmitter& emitter, int steps, float dt) {
  for (int i = 0; i < steps; ++i) emitter.update(dt);
}

// Compares floats exactly, because equal seeds and steps must repeat the same arithmetic.
bool same(const Particle& a, const Particle& b) {
  return a.position == b.position && a.size == b.size && a.color == b.color && a.rotation == b.rotation;
}

TEST(Particles, SameSeedAndStepsGiveTheSameParticles) {
  ParticleEmitter a(sparks()), b(sparks());
  ParticleSettings other = sparks();
  other.seed = 8;
  ParticleEmitter c(other);
  run(a, 90, 1 / 60.0f);
  run(b, 90, 1 / 60.0f);
  run(c, 90, 1 / 60.0f);
  ASSERT_EQ(a.particles().size(), b.particles().size());
  ASSERT_FALSE(a.particles().empty());
  for (std::size_t i = 0; i < a.particles().size(); ++i) EXPECT_TRUE(same(a.particles()[i], b.particles()[i])) << i;
  EXPECT_FALSE(same(a.particles()[0], c.particles()[0]));

  // A restart must also rewind the random numbers, otherwise the emitter would differ from a fresh
  // one with the same seed.
  a.restart();
  ParticleEmitter fresh(sparks());
  run(a, 10, 0.02f);
  run(fresh, 10, 0.02f);
  EXPECT_TRUE(same(a.particles().back(), fresh.particles().back()));
}

TEST(Particles, RateEmitsTheSameCountInAnySteps) {
  ParticleSettings s;
  s.emissionRate = 10;
  s.lifetime = {100, 100};
  // Each pair adds up to one second, so ten particles are due. 0.1f and 1 / 3.0f are rounded, yet
  // the count must not slip by one. The lifetime of 100 keeps any from dying.
  for (auto [steps, dt] : {std::pair{1, 1.0f}, {10, 0.1f}, {64, 1 / 64.0f}, {3, 1 / 3.0f}}) {
    ParticleEmitter emitter(s);
    run(emitter, steps, dt);
    EXPECT_EQ(emitter.particles().size(), 10u) << steps << " steps";
  }
}

TEST(Particles, BurstsFireOncePerCycle) {
  ParticleSettings s;
  s.emissionRate = 0;
  s.duration = 1;
  s.bursts = {{0, 5}, {0.5f, 2}};
  s.lifetime = {10, 10};
  ParticleEmitter emitter(s);
  emitter.update(0.25f);
  EXPECT_EQ(emitter.particles().size(), 5u);
  // The clock goes from 0.25 to 0.75 and passes only the burst at 0.5, adding 2 to the 5.
  emitter.update(0.5f);
  EXPECT_EQ(emitter.particles().size(), 7u);
  emitter.update(1.0f);  // through the next cycle's both bursts
  EXPECT_EQ(emitter.particles().size(), 14u);

  s.looping = false;
  ParticleEmitter once(s);
  // Four seconds cover four durations, but without looping the bursts of the first cycle are all
  // there is.
  run(once, 40, 0.1f);
  EXPECT_EQ(once.particles().size(), 7u);
}

TEST(Particles, ParticlesDieAtTheEndOfTheirLifetime) {
  ParticleSettings s;
  s.emissionRate = 0;
  s.lifetime = {1, 1};
  ParticleEmitter emitter(s);
  emitter.emit(3);
  EXPECT_EQ(emitter.particles().size(), 3u);
  emitter.update(0.6f);
  EXPECT_EQ(emitter.particles().size(), 3u);
  // The age is now 1.2, past the lifetime of 1.
  emitter.update(0.6f);
  EXPECT_TRUE(emitter.particles().empty());
}

TEST(Particles, MaxParticlesCapsTheCount) {
  ParticleSettings s;
  s.emissionRate = 1000;
  s.lifetime = {5, 5};
  s.maxParticles = 25;
  ParticleEmitter emitter(s);
  // Three seconds at this rate would give 3000 particles, none of them old enough to die, so only
  // the cap holds the count at 25.
  run(emitter, 30, 0.1f);
  EXPECT_EQ(emitter.particles().size(), 25u);
}

TEST(Particles, MotionIsExactUnderGravityWhateverTheSteps) {
  ParticleSettings s;
  s.emissionRate = 0;
  s.startSpeed = {3, 3};
  s.coneAngle = 0;
  s.direction = {1, 0, 0};
  s.gravity = {0, -10, 0};
  s.lifetime = {10, 10};
  s.startRotation = {10, 10};
  s.rotationSpeed = {90, 90};
  // Over 2 seconds x is 3 * 2 = 6 and the rotation 10 + 90 * 2 = 190. Adding velocity times dt in
  // a single step would put y at 0 or -40 instead of -20, so the one-step case exposes such a
  // shortcut.
  for (int steps : {1, 8, 50}) {
    ParticleEmitter emitter(s);
    emitter.emit(1);
    run(emitter, steps, 2.0f / steps);
    const Particle& p = emitter.particles()[0];
    EXPECT_NEAR(p.position.x, 6, 1e-4) << steps;
    EXPECT_NEAR(p.position.y, -20, 1e-3) << steps;  // -g t^2 / 2
    EXPECT_NEAR(p.velocity.y, -20, 1e-3) << steps;
    EXPECT_NEAR(p.rotation, 190, 1e-3) << steps;
  }
}

TEST(Particles, SizeAndColourFollowTheirCurves) {
  ParticleSettings s;
  s.emissionRate = 0;
  s.lifetime = {2, 2};
  s.startSize = {4, 4};
  s.startColor = {1, 1, 1, 0.5f};
  s.sizeOverLifetime = {{0, 1}, {0.5f, 0.5f}, {1, 0}};
  s.colorOverLifetime = {{1, {0, 0, 1, 0}}, {0, {1, 0, 0, 1}}};  // given out of order
  ParticleEmitter emitter(s);
  emitter.emit(1);
  // The curves already apply on emission, before any update.
  EXPECT_FLOAT_EQ(emitter.particles()[0].size, 4);
  emitter.update(0.5f);  // a quarter of its life
  const Particle& p = emitter.particles()[0];
  // At 0.25 the size curve is halfway from 1 to 0.5, so 0.75. The colour is a quarter of the way
  // from red to blue, and its alpha multiplies the start alpha of 0.5.
  EXPECT_FLOAT_EQ(p.size, 4 * 0.75f);
  EXPECT_FLOAT_EQ(p.color.r, 0.75f);
  EXPECT_FLOAT_EQ(p.color.b, 0.25f);
  EXPECT_FLOAT_EQ(p.color.a, 0.5f * 0.75f);
}

TEST(Particles, StartDirectionsStayInTheCone) {
  ParticleSettings s = sparks();
  s.gravity = {};
  // Deliberately not of unit length: only its direction may count.
  s.direction = {0, 0, 2};
  ParticleEmitter emitter(s);
  emitter.emit(500);
  for (const Particle& p : emitter.particles()) {
    const Vec3 d = p.velocity.normalized();
    EXPECT_GE(d.z, std::cos(30 * kDegToRad) - 1e-5f);
  }
}

TEST(Particles, NonsenseSettingsAndStepsAreTamed) {
  ParticleSettings s;
  s.emissionRate = NAN;
  s.duration = -1;
  s.lifetime = {-5, NAN};
  s.maxParticles = -3;
  s.direction = {};
  s.bursts = {{-1, 4}, {0, 1000000}};
  ParticleEmitter emitter(s);
  emitter.update(NAN);
  emitter.update(-1);
  emitter.update(1e30f);
  emitter.emit(1 << 30);
  // A negative particle limit has to act as zero, even for an emit of 2^30.
  EXPECT_TRUE(emitter.particles().empty());

  ParticleSettings busy;
  busy.emissionRate = 1e9f;
  busy.lifetime = {1, 1};
  ParticleEmitter flood(busy);
  flood.update(1e6f);  // bounded by the particle limit, not the rate
  EXPECT_EQ(flood.particles().size(), std::size_t(busy.maxParticles));

  ParticleSettings rapid;
  rapid.emissionRate = 0;
  rapid.duration = 0.01f;
  rapid.bursts = {{0, 3}};
  rapid.lifetime = {1e9f, 1e9f};
  ParticleEmitter cycles(rapid);
  // 5000 seconds hold 500000 cycles of 0.01, far more bursts than the limit has room for.
  cycles.update(5000);  // walks only the cycles whose particles can still live
  EXPECT_EQ(cycles.particles().size(), std::size_t(rapid.maxParticles));
  cycles.update(1e30f);  // far past where doubles count whole cycles: it still returns
  // The earlier particles have outlived even their 1e9 seconds by now, so only the upper bound is
  // certain.
  EXPECT_LE(cycles.particles().size(), std::size_t(rapid.maxParticles));
}

}  // namespace
}  // namespace engine

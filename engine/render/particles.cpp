/*
 * Runs one particle emitter on the CPU. The constructor cleans the settings once, and the later
 * code relies on that without checking again. An update moves and ages the live particles, removes
 * the expired ones, advances the clock and only then lets bursts and the steady rate add newborns,
 * each given the age it has reached by the end of the step. All randomness comes from one
 * generator, so changing the number or order of draws changes every particle that follows.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr int kParticleLimit = 100000;
constexpr float kShortestCycle = 0.01f;
constexpr float kLongestLifetime = 3600;
constexpr float kLargest = 1e6f;  // beyond any sensible speed, size or spin

float finiteOr(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

// A NaN or infinite end becomes 0 before clamping, and the ends are swapped afterwards if needed:
// {5, infinity} turns into {5, 0} and leaves as {0, 5}.
ValueRange checkedRange(ValueRange range, float lowest, float highest) {
  ValueRange r{std::clamp(finiteOr(range.min, 0), lowest, highest),
               std::clamp(finiteOr(range.max, 0), lowest, highest)};
  if (r.min > r.max) std::swap(r.min, r.max);
  return r;
}

// Settings made safe to simulate: finite, non-negative where it matters, keys in time order.
ParticleSettings checked(ParticleSettings s) {
  // The floor keeps the cycle above zero, because emitBursts divides by it.
  s.duration = std::max(kShortestCycle, finiteOr(s.duration, 5));
  s.emissionRate = std::clamp(finiteOr(s.emissionRate, 0), 0.0f, kLargest);
  s.lifetime = checkedRange(s.lifetime, 0, kLongestLifetime);
  s.startSpeed = checkedRange(s.startSpeed, -kLargest, kLargest);
  s.startSize = checkedRange(s.startSize, 0, kLargest);
  s.startRotation = checkedRange(s.startRotation, -kLargest, kLargest);
  s.rotationSpeed = checkedRange(s.rotationSpeed, -kLargest, kLargest);
  s.coneAngle = std::clamp(finiteOr(s.coneAngle, 0), 0.0f, 180.0f);
  s.maxParticles = std::clamp(s.maxParticles, 0, kParticleLimit);
  if (!std::isfinite(s.gravity.x) || !std::isfinite(s.gravity.y) || !std::isfinite(s.gravity.z)) s.gravity = {};
  s.direction = s.direction.normalized();
  // Written as a negated comparison so that a NaN length also falls back to straight up;
  // directionInCone needs a unit axis.
  if (!(s.direction.length() > 0.5f)) s.direction = {0, 1, 0};
  // Needs maxParticles already clamped. With a limit of 0 every burst count becomes 0, and the
  // erase below drops them all. That erase also drops bursts with a NaN time.
  for (ParticleBurst& b : s.bursts) b.count = std::clamp(b.count, 0, s.maxParticles);
  std::erase_if(s.bursts,
                [&](const ParticleBurst& b) { return b.count == 0 || !(b.time >= 0 && b.time < s.duration); });
  std::sort(s.bursts.begin(), s.bursts.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::sort(s.sizeOverLifetime.begin(), s.sizeOverLifetime.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::sort(s.colorOverLifetime.begin(), s.colorOverLifetime.end(), [](auto& a, auto& b) { return a.time < b.time; });
  return s;
}

// Piecewise linear through keys sorted by time, flat beyond the ends.
template <class Key, class Value, class Get>
Value sampleCurve(const std::vector<Key>& keys, float t, Value none, Get get) {
  if (keys.empty()) return none;
  if (t <= keys.front().time) return get(keys.front());
  // Stops at the first key not before t. Two keys at one time make a jump: with keys at 0, 0.5,
  // 0.5 and 1, t = 0.5 gives the first of the pair, and anything just above blends from the
  // second.
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (t > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    const float share = span > 0 ? (t - keys[i - 1].time) / span : 1.0f;
    const Value a = get(keys[i - 1]), b = get(keys[i]);
    return a + (b - a) * share;
  }
  return get(keys.back());
}

// Lends Color the sum, difference and scaling that sampleCurve needs, with alpha treated like the
// other channels.
struct ColorValue {
  Color c;
  ColorValue operator+(ColorValue o) const { return {{c.r + o.c.r, c.g + o.c.g, c.b + o.c.b, c.a + o.c.a}}; }
  ColorValue operator-(ColorValue o) const { return {{c.r - o.c.r, c.g - o.c.g, c.b - o.c.b, c.a - o.c.a}}; }
  ColorValue operator*(float s) const { return {{c.r * s, c.g * s, c.b * s, c.a * s}}; }
};

// A direction at most `coneDegrees` from `axis`, uniform over that cap of the sphere.
Vec3 directionInCone(Vec3 axis, float coneDegrees, ParticleRandom& random) {
  // Equal steps in cosine cover equal areas of a sphere, so the cosine is drawn evenly, not the
  // angle. For a 90 degree cone it lies between 0 and 1, and half the directions fall within 60
  // degrees of the axis.
  const float cosine = lerp(std::cos(coneDegrees * kDegToRad), 1.0f, random.unit());
  const float sine = std::sqrt(std::max(0.0f, 1.0f - cosine * cosine));
  const float turn = 2.0f * kPi * random.unit();
  // The helper must not be near parallel to the axis, or the cross product would be too short to
  // normalise.
  const Vec3 helper = std::abs(axis.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 side = helper.cross(axis).normalized();
  const Vec3 up = axis.cross(side);
  return side * (sine * std::cos(turn)) + up * (sine * std::sin(turn)) + axis * cosine;
}

// Position moves first because its formula needs the velocity from the start of the step. From
// rest under gravity -10, one step of 1 s gives -5, and two of 0.5 s give -1.25 and then -5 as
// well.
void advance(Particle& p, Vec3 gravity, float dt) {
  p.position += p.velocity * dt + gravity * (0.5f * dt * dt);
  p.velocity += gravity * dt;
  p.rotation += p.rotationSpeed * dt;
}

}  // namespace

ParticleEmitter::ParticleEmitter(ParticleSettings settings)
    : settings_(checked(std::move(settings))), random_(settings_.seed) {
  particles_.reserve(static_cast<std::size_t>(std::min(settings_.maxParticles, 4096)));
}

void ParticleEmitter::restart() {
  particles_.clear();
  random_ = ParticleRandom(settings_.seed);
  time_ = 0;
  rateCarry_ = 0;
  emitting_ = true;
}

// The age is the time already lived when the step ends. A full emitter returns before drawing any
// random number.
void ParticleEmitter::spawn(float age) {
  if (particles_.size() >= std::size_t(settings_.maxParticles)) return;
  Particle p;
  p.lifetime = random_.between(settings_.lifetime.min, settings_.lifetime.max);
  const Vec3 direction = directionInCone(settings_.direction, settings_.coneAngle, random_);
  const float speed = random_.between(settings_.startSpeed.min, settings_.startSpeed.max);
  p.startSize = random_.between(settings_.startSize.min, settings_.startSize.max);
  p.rotation = random_.between(settings_.startRotation.min, settings_.startRotation.max);
  p.rotationSpeed = random_.between(settings_.rotationSpeed.min, settings_.rotationSpeed.max);
  // Tested after all the draws, so a particle that died within the step uses up as many random
  // numbers as one that lives. It also turns away a lifetime of 0, which refreshLooks would divide
  // by.
  if (age >= p.lifetime) return;
  p.velocity = direction * speed;
  p.age = age;
  advance(p, settings_.gravity, age);
  refreshLooks(p);
  particles_.push_back(p);
}

void ParticleEmitter::emit(int count) {
  for (int i = 0; i < std::min(count, settings_.maxParticles); ++i) spawn(0);
}

// Covers the half-open time [from, to), so a burst exactly on the border of two steps fires once,
// in the later one.
void ParticleEmitter::emitBursts(double from, double to) {
  if (settings_.bursts.empty()) return;
  // Bursts longer ago than any particle lives cannot add anything, which also
  // bounds the cycles a long step walks through.
  const double start = std::max(from, time_ - settings_.lifetime.max);
  if (start >= to) return;
  const double cycle = settings_.duration;
  const double firstCycle = std::floor(start / cycle);
  // Counts every cycle touched: with a duration of 5, start 4 and to 11, it is 2 - 0 + 1 = 3. The
  // time test in the loop discards bursts outside the step.
  const auto cycles = static_cast<long long>(std::floor(to / cycle) - firstCycle) + 1;
  for (long long i = 0; i < cycles; ++i) {
    for (const ParticleBurst& burst : settings_.bursts) {
      const double at = (firstCycle + double(i)) * cycle + burst.time;
      if (at < start || at >= to) continue;
      for (int n = 0; n < burst.count; ++n) spawn(static_cast<float>(time_ - at));
    }
  }
}

void ParticleEmitter::emitByRate(double from, double to) {
  const double rate = settings_.emissionRate;
  if (rate <= 0) return;
  const double carry = rateCarry_;
  const double owed = carry + rate * (to - from);
  const double count = std::floor(owed);
  // At rate 10 with 0.5 carried, a step of 0.25 s owes 3 particles, born 0.05, 0.15 and 0.25 s
  // into it, and carries 0 on. Births skipped below still count as paid.
  rateCarry_ = owed - count;
  // The k-th particle owed (k = 1..count) is born at from + (k - carry) / rate.
  // Only the newest can still be alive at the step's end, or fit under the limit.
  const double oldestAlive = std::ceil(carry + rate * (time_ - settings_.lifetime.max - from));
  const double first = std::max({1.0, count - settings_.maxParticles + 1, oldestAlive});
  // Bounded while still a double, so a huge count cannot overflow the integer, and a first beyond
  // count gives no births.
  const auto births =
      static_cast<long long>(std::min(std::max(0.0, count - first + 1), double(settings_.maxParticles)));
  for (long long i = 0; i < births; ++i) spawn(static_cast<float>(time_ - (from + (first + double(i) - carry) / rate)));
}

void ParticleEmitter::refreshLooks(Particle& p) const {
  const float t = p.age / p.lifetime;
  p.size = p.startSize * sampleCurve(settings_.sizeOverLifetime, t, 1.0f, [](const SizeKey& k) { return k.scale; });
  p.color = settings_.startColor *
            sampleCurve(settings_.colorOverLifetime, t, ColorValue{Color::white()}, [](const ColorKey& k) {
              return ColorValue{k.color};
            }).c;
}

void ParticleEmitter::update(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (Particle& p : particles_) {
    p.age += dt;
    advance(p, settings_.gravity, dt);
  }
  // Done before emission, so that expired particles free their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  const double from = time_;
  // The clock moves before emission because both emit functions read time_ as the end of the step,
  // even when a non-looping emitter stops earlier. Time also runs while emission is off, so bursts
  // missed then are not made up.
  time_ += dt;
  const double activeEnd = settings_.looping ? time_ : std::min<double>(time_, settings_.duration);
  if (emitting_ && from < activeEnd) {
    emitBursts(from, activeEnd);
    emitByRate(from, activeEnd);
  }
  for (Particle& p : particles_) refreshLooks(p);
}

}  // namespace engine

/*
 * Synthesises short sounds by summing layers into one buffer whose length is fixed at
 * construction. Each add call works out its start sample, shapes its own envelope and adds to what
 * is already there. The noise layers draw from one seeded generator in turn, so reordering them
 * changes the result. The finish call scales, fades and gives the buffer away, so it has to come
 * last.
 */
#include "tools/sounds/sound_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tools {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// A band-pass biquad (the audio cookbook's constant 0 dB peak form); the
// centre may move between samples.
class BandPass {
 public:
  BandPass(int sampleRate, float q) : sampleRate_(sampleRate), q_(q) {}

  // Each output depends on the two before it, so a sound needs its own filter, fed one sample at a
  // time in order. The coefficients are worked out anew each time, which is what lets the centre
  // move. Keep the centre below half the sample rate: above it alpha turns negative and the
  // feedback grows instead of dying away.
  float process(float input, float centreHz) {
    double w = kTwoPi * centreHz / sampleRate_;
    double alpha = std::sin(w) / (2 * q_);
    double a0 = 1 + alpha;
    double output = (alpha * input - alpha * in2_ + 2 * std::cos(w) * out1_ - (1 - alpha) * out2_) / a0;
    // The older value must be shifted before the newer one is overwritten.
    in2_ = in1_;
    in1_ = input;
    out2_ = out1_;
    out1_ = output;
    return static_cast<float>(output);
  }

 private:
  int sampleRate_;
  double q_;
  double in1_ = 0, in2_ = 0, out1_ = 0, out2_ = 0;
};

}  // namespace

SoundCanvas::SoundCanvas(int sampleRate, double seconds, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate),
      samples_(static_cast<std::size_t>(std::lround(seconds * sampleRate)), 0.0f),
      random_(noiseSeed) {}

void SoundCanvas::addTick(double at, float frequency, float decaySeconds, float level) {
  auto start = static_cast<std::size_t>(std::lround(at * sampleRate_));
  // The sine starts at zero, so the tick enters without a step; after decaySeconds its envelope is
  // down to about 37 %.
  for (std::size_t i = start; i < samples_.size(); ++i) {
    double t = static_cast<double>(i - start) / sampleRate_;
    samples_[i] += static_cast<float>(level * std::exp(-t / decaySeconds) * std::sin(kTwoPi * frequency * t));
  }
}

void SoundCanvas::addNoiseBurst(double at, float attack, float decaySeconds, float centreHz, float q, float level) {
  BandPass filter(sampleRate_, q);
  auto start = static_cast<std::size_t>(std::lround(at * sampleRate_));
  for (std::size_t i = start; i < samples_.size(); ++i) {
    double t = static_cast<double>(i - start) / sampleRate_;
    // Both branches give 1 at t == attack, so the envelope has no jump. An attack of 0 goes
    // straight to the decay and never divides by zero.
    double envelope = t < attack ? t / attack : std::exp(-(t - attack) / decaySeconds);
    samples_[i] += static_cast<float>(level * envelope) * filter.process(noise(), centreHz);
  }
}

void SoundCanvas::addWhoosh(double at, double length, float fromHz, float toHz, float level) {
  BandPass filter(sampleRate_, 1.5f);
  auto start = static_cast<std::size_t>(std::lround(at * sampleRate_));
  auto count = static_cast<std::size_t>(std::lround(length * sampleRate_));
  for (std::size_t i = 0; i < count && start + i < samples_.size(); ++i) {
    double progress = static_cast<double>(i) / count;
    // Geometric sweep: equal steps in pitch, as the ear hears them.
    auto centre = static_cast<float>(fromHz * std::pow(toHz / fromHz, progress));
    // Squared below, this starts and ends at zero with no slope and peaks halfway through.
    double swell = std::sin(std::numbers::pi * progress);
    samples_[start + i] += static_cast<float>(level * swell * swell) * filter.process(noise(), centre);
  }
}

std::vector<float> SoundCanvas::finish(float peak) {
  float loudest = 0;
  for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
  // A silent buffer is left as it is, which avoids dividing by zero.
  if (loudest > 0)
    for (float& sample : samples_) sample *= peak / loudest;
  auto fade = std::min(samples_.size(), static_cast<std::size_t>(sampleRate_ / 200));  // 5 ms
  // Counts back from the end, so the last sample is multiplied by 0; at 44100 Hz the ramp covers
  // 220 samples.
  for (std::size_t i = 0; i < fade; ++i) samples_[samples_.size() - 1 - i] *= static_cast<float>(i) / fade;
  return std::move(samples_);
}

}  // namespace tools

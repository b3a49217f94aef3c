/*
 * Darkens the picture in place, then draws a ring of grey dots over it, the brightest one chosen
 * by the fraction of the current second. No state is kept between calls, and a second call on the
 * same frame would darken it again.
 */
#include "hosts/desktop/native/busy_indicator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hosts {
namespace {

constexpr int kDots = 8;
constexpr int kDimPercent = 55;  // of the brightness that stays

void dim(engine::Image& frame) {
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4)
    for (std::size_t c = 0; c < 3; ++c)
      frame.rgba[i + c] = static_cast<std::uint8_t>(frame.rgba[i + c] * kDimPercent / 100);
}

void disc(engine::Image& frame, double cx, double cy, double radius, std::uint8_t grey) {
  int left = std::max(0, static_cast<int>(cx - radius)),
      right = std::min(frame.width - 1, static_cast<int>(cx + radius));
  int top = std::max(0, static_cast<int>(cy - radius)),
      bottom = std::min(frame.height - 1, static_cast<int>(cy + radius));
  for (int y = top; y <= bottom; ++y)
    for (int x = left; x <= right; ++x) {
      // Measured from the pixel's centre, hence the half.
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy > radius * radius) continue;
      std::uint8_t* p = frame.pixel(x, y);
      p[0] = p[1] = p[2] = grey;
      p[3] = 255;
    }
}

}  // namespace

void paintBusyIndicator(engine::Image& frame, double seconds) {
  if (frame.empty()) return;
  dim(frame);
  double ring = std::min(frame.width, frame.height) * 0.06;
  double dot = ring * 0.28;
  double turn = seconds - std::floor(seconds);
  // At 0.3 s this is 2.4, so dot 2, a quarter turn clockwise from the top.
  int bright = static_cast<int>(turn * kDots) % kDots;
  for (int i = 0; i < kDots; ++i) {
    double angle = 2 * std::numbers::pi * i / kDots;
    // The dots behind the bright one fade out, as a tail.
    int behind = (bright - i + kDots) % kDots;
    // Runs from 255 for the bright dot down to 255 - 7 * 22 = 101, so it fits a byte.
    auto grey = static_cast<std::uint8_t>(255 - behind * 22);
    disc(frame, frame.width / 2.0 + ring * std::sin(angle), frame.height / 2.0 - ring * std::cos(angle), dot, grey);
  }
}

}  // namespace hosts

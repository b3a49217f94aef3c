/*
 * Draws one animation curve as a small picture. plotCurve samples the curve once per pixel column,
 * fits the rows to the values found, and paints in layers: background, grid, clip ends, events,
 * curve, keys. Later layers overwrite earlier ones, so the order of the steps decides what stays
 * visible.
 */
#include "tools/plot/clip_plot.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tools {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb kBackground{28, 28, 31}, kGrid{52, 52, 58}, kEnd{120, 120, 130}, kEvent{230, 140, 40},
    kCurve{90, 200, 250}, kKey{250, 250, 250};

// Drops points outside the image, so callers can draw markers over the edges without checking.
void put(engine::Image& image, int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  std::uint8_t* p = image.pixel(x, y);
  p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
}

// Takes its ends in either order and paints both of them.
void column(engine::Image& image, int x, int y0, int y1, Rgb c) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y) put(image, x, y, c);
}

}  // namespace

// A 2 s loop covers 4 s; a 2 s clip that does not cycle covers 2.5 s, showing what follows its
// end. A clip without length is treated as 1 s long.
double plotDuration(const engine::AnimationClip& clip) {
  double length = clip.length > 0 ? clip.length : 1;
  bool cycles = clip.wrap == engine::WrapMode::Loop || clip.wrap == engine::WrapMode::PingPong;
  return cycles ? 2 * length : 1.25 * length;
}

// The width must be at least 2, because times are spread over width - 1 steps.
engine::Image plotCurve(const engine::AnimationClip& clip, const engine::ClipCurve& curve, PlotSize size) {
  engine::Image image(size.width, size.height);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x) put(image, x, y, kBackground);

  const double duration = plotDuration(clip);
  auto timeOfColumn = [&](int x) { return duration * x / (size.width - 1); };
  auto columnOf = [&](double t) { return static_cast<int>(std::lround(t / duration * (size.width - 1))); };

  std::vector<float> values(size.width);
  // Sampling through clipTimeAt applies the wrap mode, so repeats and held ends appear in the
  // curve itself.
  for (int x = 0; x < size.width; ++x)
    values[x] = curve.curve.sample(engine::clipTimeAt(timeOfColumn(x), clip.length, clip.wrap));
  auto [lowest, highest] = std::minmax_element(values.begin(), values.end());
  // A tenth of the range is added at both ends: values 0..1 are drawn on -0.1..1.1. The 1e-3 floor
  // gives a flat curve at 0 some height, so rowOf does not divide by zero.
  float low = *lowest, high = *highest, margin = std::max(high - low, 1e-3f) * 0.1f;
  low -= margin, high += margin;
  auto rowOf = [&](float v) { return static_cast<int>(std::lround((high - v) / (high - low) * (size.height - 1))); };

  for (double t = 0; t <= duration; t += 0.1) column(image, columnOf(t), 0, size.height - 1, kGrid);
  // Without the length test a zero-length clip would never advance this loop.
  for (double end = clip.length; clip.length > 0 && end <= duration; end += clip.length)
    column(image, columnOf(end), 0, size.height - 1, kEnd);
  // Each event once per cycle drawn, mirrored on a ping-pong's way back.
  bool cycling = clip.length > 0 && (clip.wrap == engine::WrapMode::Loop || clip.wrap == engine::WrapMode::PingPong);
  int cycles = cycling ? static_cast<int>(std::ceil(duration / clip.length)) : 1;
  for (const engine::ClipEvent& e : clip.events)
    for (int k = 0; k < cycles; ++k) {
      bool back = clip.wrap == engine::WrapMode::PingPong && k % 2 == 1;
      // In a 2 s ping-pong, an event at 0.5 s is drawn at 0.5 and, on the way back, at 2 + 1.5 =
      // 3.5 s.
      double at = k * double{clip.length} + (back ? clip.length - e.time : e.time);
      // Three rows painted, three left out: the dashes tell events from the solid end lines.
      for (int y = 0; y < size.height; y += 6) column(image, columnOf(at), y, y + 2, kEvent);
    }

  // Joined columns, two pixels thick, so steps show as vertical lines.
  for (int x = 0; x < size.width; ++x) {
    int y = rowOf(values[x]), previous = x > 0 ? rowOf(values[x - 1]) : y;
    column(image, x, previous, y, kCurve);
    column(image, x, y - 1, y + 1, kCurve);
  }
  // Hollow 7 x 7 boxes leave the curve visible inside. Keys are marked at their own times only,
  // not again in the second cycle.
  for (const engine::Keyframe& k : curve.curve.keys()) {
    int kx = columnOf(k.time), ky = rowOf(k.value);
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (std::abs(dx) == 3 || std::abs(dy) == 3) put(image, kx + dx, ky + dy, kKey);
  }
  return image;
}

}  // namespace tools

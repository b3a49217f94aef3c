/*
 * Picks the capture format, frame size and frame interval closest to what was asked for.
 * chooseCapture ranks each usable format, finds the nearest size in each of its ranges and keeps
 * the smallest key. nearestInterval works separately, comparing intervals by their rates.
 */
#include "hosts/desktop/v4l2/capture_choice.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace hosts {
namespace {

// The value in min, min + step, ... (not past max) nearest to `wanted`.
std::optional<int> nearestStep(int wanted, int min, int max, int step) {
  if (min <= 0 || max < min) return std::nullopt;
  // Drivers may give a step of 0, which would divide by zero below.
  std::int64_t stride = std::max(step, 1);
  std::int64_t clamped = std::clamp(wanted, min, max);
  // Adding half a stride rounds to the nearest step. For 650 with min 160 and step 16, (490 + 8) /
  // 16 = 31 steps, giving 656.
  std::int64_t steps = (clamped - min + stride / 2) / stride;
  std::int64_t value = min + steps * stride;
  // Rounding can pass a max that is off the grid: min 100, max 130, step 20 and wanted 130 give
  // 140, so 120 is used.
  if (value > max) value -= stride;
  return static_cast<int>(value);
}

// Lower is better; formats we cannot use have none.
std::optional<int> formatRank(const FormatOffer& offer) {
  if (!offer.emulated) {
    if (offer.fourcc == V4L2_PIX_FMT_YUYV) return 0;
    if (offer.fourcc == V4L2_PIX_FMT_MJPEG) return 1;
    if (offer.fourcc == V4L2_PIX_FMT_JPEG) return 2;
  }
  // RGB24 is accepted whether emulated or not; an emulated YUYV or JPEG format gets no rank.
  if (offer.fourcc == V4L2_PIX_FMT_RGB24) return 3;
  return std::nullopt;
}

bool decodedByUs(int rank) { return rank < 3; }

std::int64_t distance(FrameSize size, FrameSize request) {
  return std::llabs(std::int64_t{size.width} - request.width) + std::llabs(std::int64_t{size.height} - request.height);
}

std::optional<double> rateOf(FrameInterval interval) {
  if (interval.numerator == 0 || interval.denominator == 0) return std::nullopt;
  return double(interval.denominator) / interval.numerator;
}

}  // namespace

std::optional<FrameInterval> nearestInterval(const std::vector<IntervalRange>& ranges, int fps) {
  std::optional<FrameInterval> best;
  double bestRate = 0;
  auto consider = [&](FrameInterval interval) {
    auto rate = rateOf(interval);
    if (!rate) return;
    double gap = std::abs(*rate - fps), bestGap = std::abs(bestRate - fps);
    if (best && (gap > bestGap || (gap == bestGap && *rate <= bestRate))) return;
    best = interval;
    bestRate = *rate;
  };
  for (const auto& range : ranges) {
    // The longest interval is the slowest rate, so max and min swap roles. For 1/30 to 1/5 second
    // and 15 fps, 5 <= 15 <= 30 holds and the result is 1/15.
    auto slowest = rateOf(range.max), fastest = rateOf(range.min);
    if (slowest && fastest && *slowest <= fps && fps <= *fastest) return FrameInterval{1, std::uint32_t(fps)};
    consider(range.min);
    consider(range.max);
  }
  return best;
}

std::optional<FrameSize> nearestSize(const SizeRange& range, FrameSize request) {
  auto width = nearestStep(request.width, range.min.width, range.max.width, range.step.width);
  auto height = nearestStep(request.height, range.min.height, range.max.height, range.step.height);
  if (!width || !height) return std::nullopt;
  return FrameSize{*width, *height};
}

std::optional<CaptureChoice> chooseCapture(const std::vector<FormatOffer>& offers, FrameSize request) {
  // Ordered so that the smallest key is the best choice.
  using Key = std::tuple<bool, std::int64_t, std::int64_t, int>;
  std::optional<Key> bestKey;
  std::optional<CaptureChoice> best;
  for (const auto& offer : offers) {
    auto rank = formatRank(offer);
    if (!rank) continue;
    for (const auto& range : offer.sizes) {
      auto size = nearestSize(range, request);
      if (!size) continue;
      // The area is negated so that the larger size sorts first. For 1280x720, MJPEG at that size
      // has distance 0 and beats YUYV at 640x480 with 880, since rank comes last.
      Key key{!decodedByUs(*rank), distance(*size, request), -std::int64_t{size->width} * size->height, *rank};
      // On equal keys the earlier offer stays.
      if (bestKey && *bestKey <= key) continue;
      bestKey = key;
      best = CaptureChoice{offer.fourcc, *size};
    }
  }
  return best;
}

}  // namespace hosts

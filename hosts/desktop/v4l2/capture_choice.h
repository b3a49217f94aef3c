#pragma once
#include <cstdint>
#include <optional>
#include <vector>

namespace hosts {

struct FrameSize {
  int width = 0;
  int height = 0;
  bool operator==(const FrameSize&) const = default;
};

// The sizes a format offers: one size (min == max) or, for stepwise and
// continuous drivers, every min + k * step up to max on each side.
struct SizeRange {
  FrameSize min;
  FrameSize max;
  FrameSize step{1, 1};

  static SizeRange exactly(FrameSize size) { return {size, size}; }
};

// One pixel format a device lists, with its sizes; `emulated` formats are
// the ones libv4l2 converts to in software.
struct FormatOffer {
  std::uint32_t fourcc = 0;
  bool emulated = false;
  std::vector<SizeRange> sizes;
};

// Seconds per frame as the driver gives them, numerator / denominator.
struct FrameInterval {
  std::uint32_t numerator = 0;
  std::uint32_t denominator = 0;
  bool operator==(const FrameInterval&) const = default;
};

// The frame intervals a size offers: one (min == max) or any from min to max.
struct IntervalRange {
  FrameInterval min;
  FrameInterval max;
};

// The interval in `ranges` whose rate is nearest `fps` (a tie goes to the
// faster one); for a range that holds 1/fps, exactly that. Nothing when no
// range has a usable interval.
std::optional<FrameInterval> nearestInterval(const std::vector<IntervalRange>& ranges, int fps);

struct CaptureChoice {
  std::uint32_t fourcc = 0;
  FrameSize size;
  bool operator==(const CaptureChoice&) const = default;
};

// The size in `range` nearest to `request` (least width plus height
// difference); nothing for a range with no sizes.
std::optional<FrameSize> nearestSize(const SizeRange& range, FrameSize request);

// The format and size to capture at for `request`. The device's own YUYV or
// MJPEG come first, since we decode them ourselves; only without them does
// it fall back to RGB24, which libv4l2 makes from anything else. Within those,
// the nearest size wins; a tie goes to the larger size, then to YUYV. Nothing
// when the device offers none of these.
std::optional<CaptureChoice> chooseCapture(const std::vector<FormatOffer>& offers, FrameSize request);

}  // namespace hosts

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

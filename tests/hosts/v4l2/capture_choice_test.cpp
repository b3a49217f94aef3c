/*
 * Pins down, in tables of cases, how a capture mode is chosen from what a V4L2 device offers.
 * chooseCapture prefers the device's own YUYV and MJPEG to libv4l2's RGB24, then takes the nearest
 * size, and at equal sizes prefers YUYV. nearestSize fits a request into one size range, and
 * nearestInterval picks the frame time for a wanted rate. The tests work on plain values, so no
 * device is opened.
 */
#include "hosts/desktop/v4l2/capture_choice.h"

#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <climits>

namespace hosts {
namespace {

SizeRange sized(int width, int height) { return SizeRange::exactly({width, height}); }

// The bool marks a format that libv4l2 produces by conversion. It matters as much as the fourcc:
// YUYV is taken when native and refused when emulated.
FormatOffer native(std::uint32_t fourcc, std::vector<SizeRange> sizes) { return {fourcc, false, std::move(sizes)}; }
FormatOffer emulated(std::uint32_t fourcc, std::vector<SizeRange> sizes) { return {fourcc, true, std::move(sizes)}; }

const std::vector<SizeRange> kLaptopSizes = {sized(320, 240), sized(640, 480), sized(1280, 720)};

struct ChoiceCase {
  const char* what;
  std::vector<FormatOffer> offers;
  FrameSize request;
  // Empty when no offer can be used.
  std::optional<CaptureChoice> expected;
};

TEST(ChooseCapture, PicksTheNearestSizeThenTheFormatWeDecodeBest) {
  // Sizes count in steps from the minimum, not from 0. For a request of 1000x700, (1000 - 160) /
  // 16 = 52.5 rounds up to 53 steps, giving 1008, and (700 - 120) / 8 = 72.5 rounds up to 73,
  // giving 704.
  const SizeRange stepwise{{160, 120}, {1920, 1080}, {16, 8}};
  // In the tie, 960x600 is 320 and 120 away from both 640x480 and 1280x720. The INT_MAX request
  // checks that measuring the distance does not overflow. A range of size 0, or one whose minimum
  // exceeds its maximum, must be passed over even when it looks closest.
  const ChoiceCase cases[] = {
      {"exact size", {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)}, {640, 480}, {{V4L2_PIX_FMT_YUYV, {640, 480}}}},
      {"nearest size", {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)}, {1000, 700}, {{V4L2_PIX_FMT_YUYV, {1280, 720}}}},
      {"a tie goes to the larger size",
       {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)},
       {960, 600},
       {{V4L2_PIX_FMT_YUYV, {1280, 720}}}},
      {"beyond every size",
       {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)},
       {4000, 3000},
       {{V4L2_PIX_FMT_YUYV, {1280, 720}}}},
      {"no size asked for", {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)}, {0, -5}, {{V4L2_PIX_FMT_YUYV, {320, 240}}}},
      {"the largest request",
       {native(V4L2_PIX_FMT_YUYV, kLaptopSizes)},
       {INT_MAX, INT_MAX},
       {{V4L2_PIX_FMT_YUYV, {1280, 720}}}},
      {"YUYV before MJPEG at one size",
       {native(V4L2_PIX_FMT_MJPEG, kLaptopSizes), native(V4L2_PIX_FMT_YUYV, kLaptopSizes)},
       {1280, 720},
       {{V4L2_PIX_FMT_YUYV, {1280, 720}}}},
      {"MJPEG when only it has the size",
       {native(V4L2_PIX_FMT_YUYV, {sized(640, 480)}), native(V4L2_PIX_FMT_MJPEG, kLaptopSizes)},
       {1280, 720},
       {{V4L2_PIX_FMT_MJPEG, {1280, 720}}}},
      {"JPEG counts as MJPEG",
       {native(V4L2_PIX_FMT_JPEG, kLaptopSizes)},
       {640, 480},
       {{V4L2_PIX_FMT_JPEG, {640, 480}}}},
      {"our formats before libv4l2's RGB24, even at a worse size",
       {native(V4L2_PIX_FMT_YUYV, {sized(640, 480)}), emulated(V4L2_PIX_FMT_RGB24, kLaptopSizes)},
       {1280, 720},
       {{V4L2_PIX_FMT_YUYV, {640, 480}}}},
      {"RGB24 from libv4l2 for anything else",
       {native(V4L2_PIX_FMT_NV12, kLaptopSizes), emulated(V4L2_PIX_FMT_RGB24, kLaptopSizes),
        emulated(V4L2_PIX_FMT_YUV420, kLaptopSizes)},
       {640, 480},
       {{V4L2_PIX_FMT_RGB24, {640, 480}}}},
      {"an emulated YUYV is not our own", {emulated(V4L2_PIX_FMT_YUYV, kLaptopSizes)}, {640, 480}, std::nullopt},
      {"nothing usable", {native(V4L2_PIX_FMT_H264, kLaptopSizes)}, {640, 480}, std::nullopt},
      {"no formats", {}, {640, 480}, std::nullopt},
      {"stepwise sizes snap to their step",
       {native(V4L2_PIX_FMT_YUYV, {stepwise})},
       {1000, 700},
       {{V4L2_PIX_FMT_YUYV, {1008, 704}}}},
      {"stepwise sizes stop at their ends",
       {native(V4L2_PIX_FMT_YUYV, {stepwise})},
       {100, 5000},
       {{V4L2_PIX_FMT_YUYV, {160, 1080}}}},
      {"impossible ranges are ignored",
       {native(V4L2_PIX_FMT_YUYV, {sized(0, 0), {{800, 600}, {640, 480}}, sized(320, 240)})},
       {640, 480},
       {{V4L2_PIX_FMT_YUYV, {320, 240}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(chooseCapture(c.offers, c.request), c.expected);
  }
}

// The width falls back to 160, the last step from 100 that still fits under 200, rather than to
// the maximum itself.
TEST(NearestSize, StaysInsideRangesWhoseStepsMissTheMaximum) {
  // 199 rounds to 100 + 2 * 60 = 220, past the end; a step of 0 means any size.
  EXPECT_EQ(nearestSize({{100, 100}, {200, 200}, {60, 0}}, {199, 150}), (FrameSize{160, 150}));
}

}  // namespace
}  // namespace hosts

namespace hosts {
namespace {

// Intervals are seconds per frame, so the smaller fraction is the faster rate and a range runs
// from fastest to slowest: 1/20 to 1/5 covers 20 down to 5 frames per second, and 1/20 is its end
// nearest 30. Rates 20 and 40 are both 10 away, and 1/40 wins. 1001/30000 is about 29.97 per
// second, nearer than 25, and comes back as that exact fraction. A zero numerator or denominator
// disqualifies a range.
TEST(NearestInterval, AsksForTheRateNearestThirty) {
  auto discrete = [](std::uint32_t fps) { return IntervalRange{{1, fps}, {1, fps}}; };
  struct Case {
    const char* name;
    std::vector<IntervalRange> ranges;
    std::optional<FrameInterval> chosen;
  };
  const Case cases[] = {
      {"thirty among others", {discrete(60), discrete(30), discrete(15)}, FrameInterval{1, 30}},
      {"only slower ones", {discrete(5), discrete(15), discrete(10)}, FrameInterval{1, 15}},
      {"a tie goes to the faster", {discrete(20), discrete(40)}, FrameInterval{1, 40}},
      {"NTSC's 1001 steps", {{{1001, 30000}, {1001, 30000}}, discrete(25)}, FrameInterval{1001, 30000}},
      {"a continuous range around it", {{{1, 120}, {1, 1}}}, FrameInterval{1, 30}},
      {"a range of slower rates only", {{{1, 20}, {1, 5}}}, FrameInterval{1, 20}},
      {"nothing listed", {}, std::nullopt},
      {"nonsense from the driver", {{{0, 30}, {1, 0}}}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(nearestInterval(c.ranges, 30), c.chosen) << c.name;
}

}  // namespace
}  // namespace hosts

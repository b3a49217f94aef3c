/*
 * Checks when frames are due, how far each one advances the app, and when the frame rate may drop.
 * FramePacer is handed made-up time points, so nothing here sleeps or depends on the machine's
 * speed. IdleWatch counts shown frames, told each time whether the picture changed, and starts
 * over when input arrives.
 */
#include "hosts/desktop/frame_pacer.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

TEST(FramePacer, RunsAtTheTargetRateCappedByTheDisplay) {
  struct Case {
    int target, refresh;
    int expectedFps;
  };
  // The lower of the two rates wins. Zero or less means unknown: without a target the display's
  // rate is used, and an unknown display counts as 60 Hz, which is why 300 on it becomes 60.
  const Case cases[] = {{60, 144, 60}, {120, 60, 60}, {30, 60, 30}, {300, 0, 60},
                        {30, 0, 30},   {0, 75, 75},   {0, 0, 60},   {-1, -1, 60}};
  for (const Case& c : cases) {
    auto interval = FramePacer::interval(c.target, c.refresh);
    EXPECT_NEAR(std::chrono::duration<double>(interval).count(), 1.0 / c.expectedFps, 1e-9)
        << c.target << " fps on a " << c.refresh << " Hz display";
  }
}

TEST(FramePacer, FramesAreDueAtASteadyPaceAndAdvanceByTheRealTime) {
  FramePacer pacer;
  Clock::time_point start{};
  EXPECT_DOUBLE_EQ(pacer.startFrame(start, 10ms), 0.010) << "the first frame counts as one interval";
  EXPECT_EQ(pacer.nextFrameDue(), start + 10ms);
  // Woken 2 ms late: the next frame is still due on the 10 ms grid.
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 12ms, 10ms), 0.012);
  EXPECT_EQ(pacer.nextFrameDue(), start + 20ms);
  // Only 8 ms passed since the late frame at 12 ms, so lateness evens out: 12 + 8 makes the 20 ms
  // of two intervals.
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 20ms, 10ms), 0.008);
  EXPECT_EQ(pacer.nextFrameDue(), start + 30ms);
}

TEST(FramePacer, AFallenBehindLoopStartsAFreshGridAndALongStallIsCapped) {
  FramePacer pacer;
  Clock::time_point start{};
  pacer.startFrame(start, 10ms);
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 500ms, 10ms), FramePacer::kLongestStep);
  EXPECT_EQ(pacer.nextFrameDue(), start + 510ms) << "no burst of frames to catch up";
  // A frame may start before it is due, and then advances by just the 5 ms that passed.
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 505ms, 10ms), 0.005);
}

TEST(FramePacer, FramesFarApartAdvanceTheAppByTheirIntervalAndAStallBeyondItIsCapped) {
  FramePacer pacer;
  Clock::time_point start{};
  pacer.startFrame(start, 1000ms);
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 1000ms, 1000ms), 1.0) << "an idle screen's clock keeps up";
  // 4 s went by, but the step stops at one and a half intervals.
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 5000ms, 1000ms), 1.5);
}

TEST(FramePacer, ComingBackFromTheBackgroundAdvancesOneInterval) {
  FramePacer pacer;
  Clock::time_point start{};
  pacer.startFrame(start, 10ms);
  pacer.restart();
  EXPECT_DOUBLE_EQ(pacer.startFrame(start + 60s, 10ms), 0.010);
  EXPECT_EQ(pacer.nextFrameDue(), start + 60s + 10ms);
}

TEST(FramePacer, InputCanBringTheNextFrameForward) {
  FramePacer pacer;
  Clock::time_point start{};
  pacer.startFrame(start, 80ms);
  // Only an earlier time moves the due time: 5 ms replaces 80 ms, while 50 ms later on changes
  // nothing.
  pacer.hurry(start + 5ms);
  EXPECT_EQ(pacer.nextFrameDue(), start + 5ms);
  pacer.hurry(start + 50ms);
  EXPECT_EQ(pacer.nextFrameDue(), start + 5ms) << "never later than it was";
}

TEST(IdleWatch, AStillScreenWithoutInputBecomesIdleUntilSomethingHappens) {
  IdleWatch watch;
  for (int i = 0; i < IdleWatch::kStillFramesBeforeIdle - 1; ++i) watch.frameShown(false);
  EXPECT_FALSE(watch.idle());
  watch.frameShown(false);
  EXPECT_TRUE(watch.idle());
  watch.inputArrived();
  EXPECT_FALSE(watch.idle());
  for (int i = 0; i < IdleWatch::kStillFramesBeforeIdle; ++i) watch.frameShown(false);
  watch.frameShown(true);
  EXPECT_FALSE(watch.idle()) << "a changed picture";
}

TEST(IdleWatch, AnUntouchedScreenRunsAtTheCamerasRateAndInputBringsBackTheFullRate) {
  IdleWatch watch;
  EXPECT_EQ(watch.fpsCap(), 0);
  // Each frame shows a changed picture, so the watch cannot become idle and only the lack of input
  // counts.
  for (int i = 0; i < IdleWatch::kFramesBeforeCalm; ++i) watch.frameShown(true);
  EXPECT_TRUE(watch.calm());
  EXPECT_EQ(watch.fpsCap(), IdleWatch::kCalmFps) << "a live picture nobody touches";
  watch.inputArrived();
  EXPECT_EQ(watch.fpsCap(), 0);
  for (int i = 0; i < IdleWatch::kStillFramesBeforeIdle; ++i) watch.frameShown(false);
  EXPECT_EQ(watch.fpsCap(), IdleWatch::kIdleFps) << "still beats calm";
}

}  // namespace
}  // namespace hosts

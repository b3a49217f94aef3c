/*
 * Turns a target rate and a display rate into a frame interval, and at each frame's start works
 * out the app's step and the next due time from the previous start and due time.
 */
#include "hosts/desktop/frame_pacer.h"

#include <algorithm>

namespace hosts {
namespace {

// What most displays run at, for one that does not say (Xvfb, some drivers).
constexpr int kUsualRefreshHz = 60;

}  // namespace

FramePacer::Clock::duration FramePacer::interval(int targetFps, int refreshHz) {
  int refresh = refreshHz > 0 ? refreshHz : kUsualRefreshHz;
  int fps = targetFps > 0 ? std::min(targetFps, refresh) : refresh;
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
}

double FramePacer::startFrame(Clock::time_point now, Clock::duration interval) {
  double dt = std::chrono::duration<double>(lastStart_ ? now - *lastStart_ : interval).count();
  bool behind = !lastStart_ || now - due_ > interval;
  due_ = (behind ? now : due_) + interval;
  lastStart_ = now;
  double intervalSeconds = std::chrono::duration<double>(interval).count();
  // With an interval of 1 s the cap is 1.5 s; at 1/60 s it is 0.25 s.
  return std::clamp(dt, 0.0, std::max(kLongestStep, kLateness * intervalSeconds));
}

}  // namespace hosts

#pragma once
#include <chrono>
#include <optional>

namespace hosts {

// When frames are due and how much app time each one advances. The desktop
// runs on the real clock: a frame advances the app by the time since the
// previous one, capped so that a stall (dragging the window, a slow disk)
// does not throw the app far ahead. A frame may always advance by a little
// more than its interval, so app time keeps up with the real one on a still
// screen too, where frames are far apart.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kLongestStep = 0.25;  // seconds
  static constexpr double kLateness = 1.5;      // a frame's step may be this many intervals

  // The app's target rate, capped at the display's refresh rate. A target of
  // 0 or less runs at the display's rate; a display that does not say its
  // rate counts as 60 Hz.
  static Clock::duration interval(int targetFps, int refreshHz);

  // A frame starts at `now`: returns its dt and makes the next frame due one
  // interval after this one was due, or one interval from now when the loop
  // has fallen behind by more than a frame.
  double startFrame(Clock::time_point now, Clock::duration interval);
  Clock::time_point nextFrameDue() const { return due_; }
  // Makes the next frame due at once (input arrived on an idle screen).
  void hurry(Clock::time_point now) { due_ = std::min(due_, now); }
  // After the background: the next frame advances the app by one interval,
  // not by the time spent away.
  void restart() { lastStart_.reset(); }

 private:
  std::optional<Clock::time_point> lastStart_;
  Clock::time_point due_{};
};

// How fast the screen needs frames, from what it shows and what the user does
// (a frame of the app is several milliseconds of CPU):
// - A screen that shows the same picture for a second with no input is idle;
//   the loop then wakes once a second. The next input or changed
//   picture ends it; something that changes every second, like a countdown,
//   never lets it start.
// - A screen nobody has touched for a second is calm: what changes there is
//   mostly the camera picture, which comes at 30 frames a second, so frames
//   in between would show it again. Touching it brings back the full rate,
//   for smooth dragging and the animations that answer a tap.
class IdleWatch {
 public:
  static constexpr int kStillFramesBeforeIdle = 60;
  // Input is taken at once, and an app timer that changes the picture is
  // late by a second at most.
  static constexpr int kIdleFps = 1;
  static constexpr int kFramesBeforeCalm = 60;
  static constexpr int kCalmFps = 30;

  void frameShown(bool pictureChanged) {
    stillFrames_ = pictureChanged ? 0 : stillFrames_ + 1;
    ++framesSinceInput_;
  }
  void inputArrived() { stillFrames_ = framesSinceInput_ = 0; }
  bool idle() const { return stillFrames_ >= kStillFramesBeforeIdle; }
  bool calm() const { return framesSinceInput_ >= kFramesBeforeCalm; }
  // The most frames a second the screen needs now; 0 for no limit.
  int fpsCap() const { return idle() ? kIdleFps : calm() ? kCalmFps : 0; }

 private:
  int stillFrames_ = 0;
  int framesSinceInput_ = 0;
};

}  // namespace hosts

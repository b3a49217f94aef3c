#pragma once
#include <chrono>

namespace engine {

// How long a worker that ran out of work spins before it sleeps. Waking a
// sleeper costs tens of microseconds on some machines (virtual ones), which
// is a large share of a frame split over many cores; spinning costs a core
// for as long as it lasts. So workers spin long only while batches keep
// coming close together (frames drawn back to back, where the cores are busy
// anyway). One wide gap, as between the frames of a paced preview, sets the
// spin back to the short one that only bridges the batches of one frame.
class SpinPolicy {
 public:
  using Duration = std::chrono::nanoseconds;

  // Long enough to bridge the serial work between the batches of one frame.
  static constexpr Duration kShortSpin = std::chrono::microseconds(50);
  // Long enough to bridge the serial work between two frames drawn back to back.
  static constexpr Duration kLongSpin = std::chrono::microseconds(250);
  // Batches in a row that must each begin within kLongSpin of the one before
  // it ended: more than a frame's own few batches, so that the gap before a
  // paced frame always falls among them.
  static constexpr int kCloseRun = 8;

  // A batch began `gap` after the one before it ended.
  void batchBegan(Duration gap) { closeRun_ = gap <= kLongSpin ? closeRun_ + (closeRun_ < kCloseRun) : 0; }

  Duration spinTime() const { return closeRun_ >= kCloseRun ? kLongSpin : kShortSpin; }

 private:
  int closeRun_ = 0;
};

}  // namespace engine

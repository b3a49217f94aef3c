#pragma once
#include <algorithm>

namespace engine {

// How a frame's rows are cut into the bands its threads take one by one.
// Bands of kRows: a band of a 1080-pixel screen is about 70 KB, so it stays in
// the cache from its clear to its grade. The last two bands per thread are
// half as high: threads that start together still end up to a band apart,
// and small last bands halve how long the first ones to finish wait, while
// the frame's bands stay few (each one pays the set-up of every quad on its
// rows; bands of 8 rows throughout cost a paced preview about 4 % more CPU).
class BandLayout {
 public:
  static constexpr int kRows = 16;
  static constexpr int kTailRows = kRows / 2;

  // Rows [low, high) for `threads` threads.
  BandLayout(int low, int high, int threads) : low_(low), high_(std::max(low, high)) {
    const int tail = std::min(high_ - low_, std::max(1, threads) * 2 * kTailRows);
    tailStart_ = high_ - tail;
    fullBands_ = (tailStart_ - low_ + kRows - 1) / kRows;
    tailBands_ = (tail + kTailRows - 1) / kTailRows;
  }

  int count() const { return fullBands_ + tailBands_; }
  // Band `band`, in [0, count()), takes rows [bandLow, bandHigh).
  int bandLow(int band) const {
    return band < fullBands_ ? low_ + band * kRows : tailStart_ + (band - fullBands_) * kTailRows;
  }
  int bandHigh(int band) const {
    return band < fullBands_ ? std::min(tailStart_, bandLow(band) + kRows) : std::min(high_, bandLow(band) + kTailRows);
  }

 private:
  int low_, high_, tailStart_ = 0, fullBands_ = 0, tailBands_ = 0;
};

}  // namespace engine

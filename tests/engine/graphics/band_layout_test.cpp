#include "engine/graphics/band_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct LayoutCase {
  int low, high, threads;
  int halfBands;  // bands of half height expected at the end
};

// Every row in exactly one band, in order, none higher than kRows; the last
// two bands per thread (while there are rows enough) half as high, and no
// more bands than that takes.
TEST(BandLayout, CutsEveryRowOnceWithHalfBandsAtTheEnd) {
  const LayoutCase cases[] = {
      {0, 1080, 15, 30},  // the preview window on all cores
      {420, 1500, 4, 8},  // the same window placed on a phone screen, paced
      {0, 1920, 1, 2},    // one thread
      {100, 117, 3, 3},   // fewer rows than the tail wants: all half bands
      {5, 6, 15, 1},      // one row
      {0, 1080, 0, 2},    // no thread count given: counted as one
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "rows " << c.low << "-" << c.high << ", " << c.threads << " threads");
    const BandLayout bands(c.low, c.high, c.threads);
    const int rows = c.high - c.low;
    EXPECT_LE(bands.count(), (rows + BandLayout::kRows - 1) / BandLayout::kRows + c.halfBands);
    int next = c.low;
    for (int band = 0; band < bands.count(); ++band) {
      ASSERT_EQ(bands.bandLow(band), next) << "band " << band;
      const int height = bands.bandHigh(band) - bands.bandLow(band);
      ASSERT_GT(height, 0) << "band " << band;
      ASSERT_LE(height, BandLayout::kRows) << "band " << band;
      if (band >= bands.count() - c.halfBands) {
        EXPECT_LE(height, BandLayout::kRows / 2) << "band " << band;
      }
      next = bands.bandHigh(band);
    }
    EXPECT_EQ(next, c.high);
  }
}

TEST(BandLayout, NoRowsNoBands) {
  EXPECT_EQ(BandLayout(40, 40, 8).count(), 0);
  EXPECT_EQ(BandLayout(40, 10, 8).count(), 0);
}

}  // namespace
}  // namespace engine

#include "engine/grading/grade_pixels.h"

#include <algorithm>

#include "engine/core/thread_pool.h"
#include "engine/grading/grade_kernel.h"
#include "engine/render/image_region.h"

namespace engine {

namespace {
// Bands of at least this many rows keep the hand-out cost small next to the work.
constexpr int kRowsPerBandAtLeast = 8;
}  // namespace

void gradePixels(const PackedLut& lut, const ImageRegion& source, const ImageRegion& target, ThreadPool& threads) {
  const int width = std::min(source.width, target.width), height = std::min(source.height, target.height);
  if (width <= 0 || height <= 0) return;
  threads.parallelFor(
      height,
      [&](int begin, int end) {
        for (int y = begin; y < end; ++y) gradeRow(lut, source.row(y), target.row(y), width);
      },
      kRowsPerBandAtLeast);
}

}  // namespace engine

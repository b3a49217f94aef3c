#include "engine/graphics/post_effect.h"

#include "engine/core/thread_pool.h"
#include "engine/render/image_region.h"

namespace engine {

namespace {
// Bands of at least this many rows keep the hand-out cost small next to the work.
constexpr int kRowsPerBandAtLeast = 8;
}  // namespace

void PostEffect::apply(const ImageRegion& pixels, ThreadPool& threads) {
  if (pixels.empty() || !prepare()) return;
  threads.parallelFor(
      pixels.height,
      [&](int begin, int end) {
        applyToPixels({pixels.row(begin), pixels.stride, pixels.width, end - begin});
      },
      kRowsPerBandAtLeast);
}

}  // namespace engine

#include "engine/render/rasterizer.h"

#include <algorithm>
#include <string>

#include "engine/core/thread_pool.h"
#include "engine/render/image_region.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/row_painter.h"

namespace engine {

namespace {

// Rows per band at the least: enough work per task to outweigh the hand-off.
constexpr int kBandRows = 8;

}  // namespace

void Rasterizer::drawQuads(Image& target, IntRect clip, std::span<const DrawQuad> quads, ThreadPool& threads) {
  if (!wellFormed(target)) {
    log_.error("rasteriser: the target picture's size does not match its pixels; nothing drawn");
    return;
  }
  const IntRect area = clip.intersected({0, 0, target.width, target.height});
  if (area.empty()) return;

  setups_.clear();
  int refused = 0;
  for (const DrawQuad& quad : quads) {
    raster::QuadSetup setup;
    switch (raster::setUpQuad(quad, area, setup)) {
      case raster::SetupResult::Ready: setups_.push_back(setup); break;
      case raster::SetupResult::Refused: ++refused; break;
      case raster::SetupResult::Invisible: break;
    }
  }
  if (refused > 0 && !refusalLogged_) {
    refusalLogged_ = true;
    log_.warning("rasteriser: skipped " + std::to_string(refused) +
                 " quad(s) with non-finite corners or texture coordinates, 1/w not above 0, or a broken texture"
                 " (reported once)");
  }
  if (setups_.empty()) return;

  threads.parallelFor(
      area.height,
      [&](int begin, int end) {
        const int bandLow = area.y + begin, bandHigh = area.y + end;
        for (const raster::QuadSetup& setup : setups_) {
          const int low = std::max(setup.rowBegin, bandLow), high = std::min(setup.rowEnd, bandHigh);
          for (int y = low; y < high; ++y) {
            const raster::Span span = raster::spanOnRow(setup, y, area);
            if (span.end > span.begin) raster::paintRow(setup, y, span, target.row(target.height - 1 - y));
          }
        }
      },
      kBandRows);
}

void clearImage(Image& target, IntRect clip, Color color) {
  const ImageRegion region = regionOf(target, clip);
  const std::uint32_t packed = pixel::pack(color);
  for (int y = 0; y < region.height; ++y) {
    std::uint8_t* row = region.row(y);
    for (int x = 0; x < region.width; ++x) pixel::store(row + x * 4, packed);
  }
}

}  // namespace engine

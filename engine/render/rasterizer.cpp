#include "engine/render/rasterizer.h"

#include <string>

#include "engine/core/thread_pool.h"
#include "engine/render/image_region.h"
#include "engine/render/pixel_ops.h"

namespace engine {

namespace {

// Rows per band at the least: enough work per task to outweigh the hand-off.
constexpr int kBandRows = 8;

}  // namespace

bool Rasterizer::prepare(QuadBatch& batch, const Image& target, IntRect clip, std::span<const DrawQuad> quads) {
  if (!wellFormed(target)) {
    log_.error("rasteriser: the target picture's size does not match its pixels; nothing drawn");
    return false;
  }
  const IntRect area = clip.intersected({0, 0, target.width, target.height});
  if (area.empty()) return false;
  const int refused = batch.prepare(area, quads);
  if (refused > 0 && !refusalLogged_) {
    refusalLogged_ = true;
    log_.warning("rasteriser: skipped " + std::to_string(refused) +
                 " quad(s) with non-finite corners or texture coordinates, 1/w not above 0, or a broken texture"
                 " (reported once)");
  }
  return !batch.empty();
}

void Rasterizer::drawQuads(Image& target, IntRect clip, std::span<const DrawQuad> quads, ThreadPool& threads) {
  if (!prepare(batch_, target, clip, quads)) return;
  const IntRect area = batch_.area();
  threads.parallelFor(
      area.height, [&](int begin, int end) { batch_.drawRows(target, area.y + begin, area.y + end); }, kBandRows);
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

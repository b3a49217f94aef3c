/*
 * Stands between callers and QuadBatch: it validates the target, cuts the clip to it, has the
 * batch set up the quads and splits the rows over the thread pool. clearImage works on its own and
 * needs no batch.
 */
#include "engine/render/rasterizer.h"

#include <cstring>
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
  // Returning false here or above leaves the batch as its last prepare made it, possibly with
  // older quads, so the caller must not draw it then.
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
  // The pool counts rows from 0, so area.y is added back. The lambda holds locals by reference and
  // must be finished when parallelFor returns.
  threads.parallelFor(
      area.height, [&](int begin, int end) { batch_.drawRows(target, area.y + begin, area.y + end); }, kBandRows);
}

void clearImage(Image& target, IntRect clip, Color color) {
  const ImageRegion region = regionOf(target, clip);
  if (region.empty()) return;
  // One row pixel by pixel, the others copied from it at memcpy speed.
  const std::uint32_t packed = pixel::pack(color);
  std::uint8_t* first = region.row(0);
  for (int x = 0; x < region.width; ++x) pixel::store(first + x * 4, packed);
  // Copies only the region's width, leaving pixels beside the clip untouched.
  for (int y = 1; y < region.height; ++y) std::memcpy(region.row(y), first, std::size_t(region.width) * 4);
}

}  // namespace engine

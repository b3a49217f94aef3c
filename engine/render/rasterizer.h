#pragma once
#include <span>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/render/draw_quad.h"
#include "engine/render/int_rect.h"
#include "engine/render/quad_batch.h"

namespace engine {

class ThreadPool;

// The software rasteriser. Quads are drawn in the order given (the caller
// sorts), in horizontal bands shared out over the thread pool; every pixel
// is computed from its own position only, so the bytes are the same whatever
// the thread count. A pixel belongs to a quad when its centre is inside,
// left and bottom edges included, right and top edges not, so quads sharing
// an edge neither overlap nor leave gaps. One instance per calling thread.
class Rasterizer {
 public:
  explicit Rasterizer(Log& log) : log_(log) {}

  // Sets quads up in `batch` for drawing into `target` inside `clip`, given
  // like the quad corners in screen pixels with the origin at the bottom
  // left. Unusable quads are skipped with one log line (the first time
  // only); false when there is nothing to draw.
  bool prepare(QuadBatch& batch, const Image& target, IntRect clip, std::span<const DrawQuad> quads);

  // Prepares and draws at once, in bands over the pool.
  void drawQuads(Image& target, IntRect clip, std::span<const DrawQuad> quads, ThreadPool& threads);

 private:
  Log& log_;
  QuadBatch batch_;  // for drawQuads, kept between calls to spare the allocations
  bool refusalLogged_ = false;
};

// Sets every pixel of `clip` (screen pixels, origin bottom left) to `color`,
// alpha included.
void clearImage(Image& target, IntRect clip, Color color);

}  // namespace engine

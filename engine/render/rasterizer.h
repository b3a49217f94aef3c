#pragma once
#include <span>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/log.h"
#include "engine/render/draw_quad.h"
#include "engine/render/int_rect.h"
#include "engine/render/quad_setup.h"

namespace engine {

class ThreadPool;

// The software rasteriser. Quads are drawn in the order given (the caller
// sorts), in horizontal bands shared out over the thread pool; every pixel
// is computed from its own position only, so the bytes are the same whatever
// the thread count. A pixel belongs to a quad when its centre is inside,
// left and bottom edges included, right and top edges not, so quads sharing
// an edge neither overlap nor leave gaps. One instance per drawing thread.
class Rasterizer {
 public:
  explicit Rasterizer(Log& log) : log_(log) {}

  // Draws into `target` (rows top first) inside `clip`, given like the quad
  // corners in screen pixels with the origin at the bottom left.
  void drawQuads(Image& target, IntRect clip, std::span<const DrawQuad> quads, ThreadPool& threads);

 private:
  Log& log_;
  std::vector<raster::QuadSetup> setups_;  // kept between frames to spare the allocations
  bool refusalLogged_ = false;
};

// Sets every pixel of `clip` (screen pixels, origin bottom left) to `color`,
// alpha included.
void clearImage(Image& target, IntRect clip, Color color);

}  // namespace engine

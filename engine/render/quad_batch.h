#pragma once
#include <span>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/draw_quad.h"
#include "engine/render/int_rect.h"
#include "engine/render/quad_setup.h"

namespace engine {

// Quads set up once for one drawing area, then drawn band by band. Every
// pixel is computed from its own position and its previous value only, so
// bands may be drawn in any order, on any threads, with the same bytes.
class QuadBatch {
 public:
  // Sets the quads up for drawing inside `area` (screen pixels, origin bottom
  // left, already cut to the target) in the order given; returns how many
  // were refused as unusable (see setUpQuad).
  int prepare(IntRect area, std::span<const DrawQuad> quads);

  // Draws the batch's pixels on screen rows [rowLow, rowHigh) of `target`.
  void drawRows(Image& target, int rowLow, int rowHigh) const;

  bool empty() const { return setups_.empty(); }
  IntRect area() const { return area_; }

 private:
  IntRect area_;
  std::vector<raster::QuadSetup> setups_;  // kept between frames to spare the allocations
};

}  // namespace engine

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
//
// A batch keeps its last set-ups: a quad equal, bit for bit, to the one at
// its place in the last prepare, over a texture of the same size, in the same
// area, is not set up again (a screen that stands still changes few quads a
// frame).
class QuadBatch {
 public:
  // Sets the quads up for drawing inside `area` (screen pixels, origin bottom
  // left, already cut to the target) in the order given; returns how many
  // were refused as unusable (see setUpQuad).
  int prepare(IntRect area, std::span<const DrawQuad> quads);

  // Draws the batch's pixels on screen rows [rowLow, rowHigh) of `target`.
  void drawRows(Image& target, int rowLow, int rowHigh) const;

  // Whether one of the quads paints over every pixel of `area` whatever it
  // held: an opaque upright rectangle over all of it. What is drawn there
  // before the batch then never shows.
  bool hidesAll(IntRect area) const;

  bool empty() const { return ready_.empty(); }
  IntRect area() const { return area_; }

 private:
  // One quad as last set up, with what its set-up read besides the quad.
  struct Kept {
    DrawQuad quad;
    int textureWidth = 0, textureHeight = 0;
    bool textureWellFormed = false;
    raster::SetupResult result = raster::SetupResult::Invisible;
    raster::QuadSetup setup;
  };
  static void keep(Kept& kept, const DrawQuad& quad, IntRect area);
  static bool stillHolds(const Kept& kept, const DrawQuad& quad);

  IntRect area_;
  std::vector<Kept> kept_;          // by place in the last prepare's quads
  std::vector<std::size_t> ready_;  // the places of the quads to draw, in order
};

}  // namespace engine

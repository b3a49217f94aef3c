#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/render_context.h"
#include "engine/render/draw_quad.h"

namespace engine {

// Projects one camera's world quads to screen pixels, frame after frame. It
// keeps what it worked out: a quad whose corners are, bit for bit, those of
// the quad at its place last frame, seen through a camera that neither moved
// nor changed its lens or viewport, gets the same screen corners without
// being projected again.
class QuadProjector {
 public:
  // Starts this frame's quads of the camera, seen from `view` (world to
  // camera) into the pixel rectangle `rect`.
  void begin(const Camera& camera, const Mat4& view, PixelRect rect);
  // The quad at `place` in the camera's drawing order; false when a corner
  // lies outside the camera's depth range.
  bool project(std::size_t place, const WorldQuad& in, DrawQuad& out);
  // How many places it has kept: room enough for a frame like the last.
  std::size_t places() const { return kept_.size(); }

 private:
  // Everything of the camera that a projection reads.
  struct Lens {
    Mat4 view;
    PixelRect rect;
    bool orthographic = true;
    float orthographicSize = 0, fieldOfView = 0, nearClip = 0, farClip = 0;
    bool operator==(const Lens& other) const;
  };
  struct Kept {
    bool valid = false;
    bool inRange = false;
    Vec3 world[4];
    Vec2 screen[4];
    float invW[4];
  };
  bool projectCorners(const Vec3 (&world)[4], Vec2 (&screen)[4], float (&invW)[4]) const;

  const Camera* camera_ = nullptr;
  Lens lens_;
  bool sameLens_ = false;  // as last frame's: what is kept holds
  std::vector<Kept> kept_;
};

}  // namespace engine

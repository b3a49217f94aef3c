/*
 * Turns world quads into screen quads and stores each place's corners, so that unchanged ones can
 * be reused. begin must run before a frame's project calls, as it sets the camera, view and
 * rectangle they work with. Texture, tint and the other drawing fields pass straight through.
 */
#include "engine/graphics/quad_projector.h"

#include <cstring>

namespace engine {

namespace {

// Bit for bit, so that a sign of zero or a NaN never passes for the same number.
template <class T>
bool sameBits(const T& a, const T& b) {
  // Compares raw memory, so T must have no padding bytes. A NaN with unchanged bits counts as
  // equal, where == would not.
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

bool QuadProjector::Lens::operator==(const Lens& o) const {
  return sameBits(view.m, o.view.m) && rect == o.rect && orthographic == o.orthographic &&
         sameBits(orthographicSize, o.orthographicSize) && sameBits(fieldOfView, o.fieldOfView) &&
         sameBits(nearClip, o.nearClip) && sameBits(farClip, o.farClip);
}

void QuadProjector::begin(const Camera& camera, const Mat4& view, PixelRect rect) {
  const Lens lens{
      view, rect, camera.orthographic, camera.orthographicSize, camera.fieldOfView, camera.nearClip, camera.farClip};
  // Must come before the next line, which overwrites the previous frame's lens.
  sameLens_ = lens == lens_;
  lens_ = lens;
  // Projection reads the clip distances and lens through this pointer, so the camera must stay
  // alive and unchanged until the frame's last project call.
  camera_ = &camera;
}

bool QuadProjector::projectCorners(const Vec3 (&world)[4], Vec2 (&screen)[4], float (&invW)[4]) const {
  const PixelRect rect = lens_.rect;
  float aspect = rect.height > 0 ? float(rect.width) / float(rect.height) : 1;
  for (int i = 0; i < 4; ++i) {
    Vec3 c = lens_.view.transformPoint(world[i]);
    // One corner out of range drops the whole quad; nothing is clipped. The corners after it stay
    // unwritten, so the outputs count only when the result is true.
    if (c.z < camera_->nearClip || c.z > camera_->farClip) return false;
    Vec4 clip = camera_->cameraToClip(c, aspect);
    // NDC -1..1 spans the rectangle: with x 100 and width 200, clip x 0.5 lands at 100 + 0.75 *
    // 200 = 250.
    screen[i] = {rect.x + (clip.x + 1) * 0.5f * rect.width, rect.y + (clip.y + 1) * 0.5f * rect.height};
    invW[i] = camera_->orthographic ? 1.0f : 1.0f / clip.w;
  }
  return true;
}

bool QuadProjector::project(std::size_t place, const WorldQuad& in, DrawQuad& out) {
  if (place >= kept_.size()) kept_.resize(place + 1);
  Kept& kept = kept_[place];
  if (!kept.valid || !sameLens_ || !sameBits(kept.world, in.corners)) {
    std::memcpy(kept.world, in.corners, sizeof in.corners);
    kept.inRange = projectCorners(in.corners, kept.screen, kept.invW);
    kept.valid = true;
  }
  if (!kept.inRange) return false;
  for (int i = 0; i < 4; ++i) {
    out.corners[i] = kept.screen[i];
    out.invW[i] = kept.invW[i];
    // Copied on each call, since only positions are kept; a change of uv or material needs no new
    // projection.
    out.uv[i] = in.uv[i];
  }
  out.texture = in.texture;
  out.tint = in.tint;
  out.blend = in.blend;
  out.filter = in.filter;
  return true;
}

}  // namespace engine

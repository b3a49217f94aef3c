/*
 * Tells renderers how many target pixels one world unit covers at a point, from the camera's
 * projection and its viewport height.
 */
#include "engine/graphics/render_context.h"

#include <cmath>

#include "engine/graphics/camera.h"

namespace engine {

RenderContext::RenderContext(const Camera& camera, Vec2 target, TextSystem& text)
    : camera_(camera), text_(text), viewportHeight_(camera.pixelRect(target).height) {}

float RenderContext::pixelsPerUnit(Vec3 world) const {
  const int height = viewportHeight_;
  if (camera_.orthographic) return camera_.orthographicSize > 0 ? height / (2 * camera_.orthographicSize) : 0;
  if (!toCamera_) toCamera_ = camera_.worldToCamera();
  // At depth 10 and 60 degrees the view is about 11.5 units high, so 1080 pixels give about 94 per
  // unit.
  float z = toCamera_->transformPoint(world).z;
  float t = std::tan(camera_.fieldOfView * kDegToRad * 0.5f);
  return z > 0 ? height / (2 * z * t) : 0;
}

}  // namespace engine

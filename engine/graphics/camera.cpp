/*
 * Maps points between world, camera, viewport and screen space, and works out which pixels the
 * camera covers. World points go through worldToCamera and cameraToClip to viewport fractions,
 * then to screen pixels; the way back runs the same steps in reverse through clipToCamera. The
 * screen size is asked of the scene on each call, so results follow a resize.
 */
#include "engine/graphics/camera.h"

#include <cmath>

#include "engine/graphics/post_effect.h"
#include "engine/scene/scene.h"

namespace engine {

Vec2 Camera::screen() const { return scene().screenSize(); }

PixelRect Camera::pixelRect(Vec2 target) const {
  // Worked out on the screen and scaled, so a super-sampled render covers exactly
  // f times the pixels of the screen's (a photo cut from either is the same window).
  Vec2 s = screen();
  float f = s.x > 0 ? target.x / s.x : 1;
  // Only a whole factor shared by both axes counts as super-sampling: a 3840x2160 target of a
  // 1920x1080 screen gives 2. For other sizes, such as 1280x720, the viewport is cut from the
  // target itself.
  if (f < 1 || f != std::floor(f) || target.y != f * s.y) {
    f = 1;
    s = target;
  }
  // The corners' screen positions, each size rounded down like the position:
  // x = floor(left), y = floor(bottom), width = floor(right - left), height =
  // floor(top - bottom). Float noise under a thousandth of a pixel is no pixel.
  constexpr float kNoise = 1e-3f;
  float left = std::clamp(viewport.x, 0.0f, 1.0f) * s.x;
  float bottom = std::clamp(viewport.y, 0.0f, 1.0f) * s.y;
  float right = std::clamp(viewport.x + viewport.width, 0.0f, 1.0f) * s.x;
  float top = std::clamp(viewport.y + viewport.height, 0.0f, 1.0f) * s.y;
  // With the noise added, an edge computed as 479.9999 starts at pixel 480, not 479.
  int x = static_cast<int>(std::floor(left + kNoise));
  int y = static_cast<int>(std::floor(bottom + kNoise));
  int w = std::max(0, static_cast<int>(std::floor(right - left + kNoise)));
  int h = std::max(0, static_cast<int>(std::floor(top - bottom + kNoise)));
  // Keeps x + width within the whole pixels of the target. A viewport that starts at the right
  // edge is left with width 0.
  w = std::min(w, static_cast<int>(s.x) - x);
  h = std::min(h, static_cast<int>(s.y) - y);
  int k = static_cast<int>(f);
  return {x * k, y * k, std::max(0, w) * k, std::max(0, h) * k};
}

PixelRect Camera::pixelRect() const { return pixelRect(screen()); }

float Camera::aspect() const {
  Vec2 s = screen();
  float w = viewport.width * s.x, h = viewport.height * s.y;
  return h > 0 ? w / h : 1.0f;
}

// The scale is fixed at 1, so that scaling the camera's object does not change distances in camera
// space.
Mat4 Camera::worldToCamera() const { return Mat4::trs(object().position(), object().rotation(), {1, 1, 1}).inverse(); }

// x and y come back already divided by w, while z stays the plain distance. With a 90 degree field
// of view and aspect 1, the point (2, 1, 4) gives (0.5, 0.25, 4, 4).
Vec4 Camera::cameraToClip(Vec3 c, float aspectRatio) const {
  if (orthographic) return {c.x / (orthographicSize * aspectRatio), c.y / orthographicSize, c.z, 1};
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  float w = c.z;
  // Keeps the divisions below finite for a point in the camera's own plane.
  if (std::abs(w) < 1e-9f) w = 1e-9f;
  return {c.x / (t * aspectRatio * w), c.y / (t * w), c.z, w};
}

// Undoes cameraToClip at a given distance: in the same example, (0.5, 0.25) at distance 4 returns
// (2, 1, 4).
Vec3 Camera::clipToCamera(Vec2 ndc, float distance, float aspectRatio) const {
  if (orthographic) return {ndc.x * orthographicSize * aspectRatio, ndc.y * orthographicSize, distance};
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  return {ndc.x * t * aspectRatio * distance, ndc.y * t * distance, distance};
}

// In perspective, a point behind the camera has a negative w, which mirrors its x and y. Callers
// must look at the sign of z before using them.
Vec3 Camera::worldToViewportPoint(Vec3 world) const {
  Vec4 clip = cameraToClip(worldToCamera().transformPoint(world), aspect());
  return {(clip.x + 1) * 0.5f, (clip.y + 1) * 0.5f, clip.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Vec3 c = clipToCamera({v.x * 2 - 1, v.y * 2 - 1}, v.z, aspect());
  return Mat4::trs(object().position(), object().rotation(), {1, 1, 1}).transformPoint(c);
}

Vec2 Camera::viewportToScreenPoint(Vec2 v) const {
  Vec2 s = screen();
  return {(viewport.x + v.x * viewport.width) * s.x, (viewport.y + v.y * viewport.height) * s.y};
}

// The inverse of viewportToScreenPoint; an axis on which the viewport has no size gives 0 instead
// of a division by zero.
Vec2 Camera::screenToViewportPoint(Vec2 p) const {
  Vec2 s = screen();
  float w = viewport.width * s.x, h = viewport.height * s.y;
  return {w > 0 ? (p.x - viewport.x * s.x) / w : 0, h > 0 ? (p.y - viewport.y * s.y) / h : 0};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
  Vec3 v = worldToViewportPoint(world);
  Vec2 p = viewportToScreenPoint({v.x, v.y});
  return {p.x, p.y, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 screenPoint) const {
  Vec2 v = screenToViewportPoint({screenPoint.x, screenPoint.y});
  return viewportToWorldPoint({v.x, v.y, screenPoint.z});
}

// Mapping the screen point at two depths serves both projections: orthographic rays come out
// parallel, perspective ones spread. The two clip distances must differ, or there is no direction
// to normalise.
Ray Camera::screenPointToRay(Vec2 screenPoint) const {
  Vec3 nearPoint = screenToWorldPoint({screenPoint.x, screenPoint.y, nearClip});
  Vec3 farPoint = screenToWorldPoint({screenPoint.x, screenPoint.y, farClip});
  return {nearPoint, (farPoint - nearPoint).normalized()};
}

void Camera::describe(FieldVisitor& v) const {
  v.field("orthographic", orthographic);
  v.field("orthographicSize", orthographicSize);
  v.field("fieldOfView", fieldOfView);
  v.field("viewport", viewport);
  v.field("depth", depth);
  v.field("cullingMask", static_cast<std::int64_t>(cullingMask));
  if (postEffect) {
    v.field("postEffectActive", postEffect->effectActive());
    postEffect->describeEffect(v);
  }
}

}  // namespace engine

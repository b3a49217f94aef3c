#include "engine/graphics/camera.h"

#include <cmath>

#include "engine/graphics/post_effect.h"
#include "engine/scene/scene.h"

namespace engine {

Vec2 Camera::screen() const { return scene().screenSize(); }

PixelRect Camera::pixelRect(Vec2 target) const {
  auto px = [](float fraction, float size) { return static_cast<int>(std::lround(fraction * size)); };
  int x0 = px(std::clamp(viewport.x, 0.0f, 1.0f), target.x);
  int y0 = px(std::clamp(viewport.y, 0.0f, 1.0f), target.y);
  int x1 = px(std::clamp(viewport.x + viewport.width, 0.0f, 1.0f), target.x);
  int y1 = px(std::clamp(viewport.y + viewport.height, 0.0f, 1.0f), target.y);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

PixelRect Camera::pixelRect() const { return pixelRect(screen()); }

float Camera::aspect() const {
  Vec2 s = screen();
  float w = viewport.width * s.x, h = viewport.height * s.y;
  return h > 0 ? w / h : 1.0f;
}

Mat4 Camera::worldToCamera() const {
  return Mat4::trs(object().position(), object().rotation(), {1, 1, 1}).inverse();
}

Vec4 Camera::cameraToClip(Vec3 c, float aspectRatio) const {
  if (orthographic) return {c.x / (orthographicSize * aspectRatio), c.y / orthographicSize, c.z, 1};
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  float w = c.z;
  if (std::abs(w) < 1e-9f) w = 1e-9f;
  return {c.x / (t * aspectRatio * w), c.y / (t * w), c.z, w};
}

Vec3 Camera::clipToCamera(Vec2 ndc, float distance, float aspectRatio) const {
  if (orthographic) return {ndc.x * orthographicSize * aspectRatio, ndc.y * orthographicSize, distance};
  float t = std::tan(fieldOfView * kDegToRad * 0.5f);
  return {ndc.x * t * aspectRatio * distance, ndc.y * t * distance, distance};
}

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

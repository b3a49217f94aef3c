/*
 * Finds where a ray enters an oriented box. The ray is moved into the box's local space and its
 * parameter range is clipped against one pair of faces per axis. Whatever range survives all three
 * axes starts at the entry point.
 */
#include "engine/physics/box_collider.h"

#include <limits>
#include <utility>

#include "engine/scene/scene_object.h"

namespace engine {

std::optional<float> BoxCollider::intersect(const Ray& ray) const {
  // In local space the box is axis-aligned; an affine map keeps the ray's
  // parameter, so the local entry parameter is the world distance.
  Mat4 toLocal = object().worldToLocal();
  Vec3 o = toLocal.transformPoint(ray.origin);
  Vec3 d = toLocal.transformVector(ray.direction);
  Vec3 half = size * 0.5f;
  float lo[3] = {center.x - std::abs(half.x), center.y - std::abs(half.y), center.z - std::abs(half.z)};
  float hi[3] = {center.x + std::abs(half.x), center.y + std::abs(half.y), center.z + std::abs(half.z)};
  float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  float tEnter = -std::numeric_limits<float>::infinity();
  float tExit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to these faces can't cross them, so only its origin decides; this also avoids
    // dividing by zero.
    if (std::abs(dir[axis]) < 1e-12f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return std::nullopt;
      continue;
    }
    float t1 = (lo[axis] - origin[axis]) / dir[axis];
    float t2 = (hi[axis] - origin[axis]) / dir[axis];
    if (t1 > t2) std::swap(t1, t2);
    tEnter = std::max(tEnter, t1);
    tExit = std::min(tExit, t2);
    if (tEnter > tExit) return std::nullopt;
  }
  // A negative entry means the box holds the origin or lies behind it.
  if (tEnter < 0) return std::nullopt;
  return tEnter;
}

Vec3 BoxCollider::worldCenter() const { return object().localToWorld().transformPoint(center); }

}  // namespace engine

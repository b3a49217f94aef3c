#pragma once
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/math.h"

namespace engine {

class BoxCollider;
class Scene;
class SceneObject;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  SceneObject* object = nullptr;
  float distance = 0;
  Vec3 point;
};

// The nearest enabled collider of an active object that the ray enters,
// among objects whose layer is in the mask. On equal distances the collider
// created first wins.
std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray,
                                  float maxDistance = std::numeric_limits<float>::infinity(),
                                  std::uint32_t layerMask = 0xffffffffu);

}  // namespace engine

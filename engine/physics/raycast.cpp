/*
 * Tests the ray against each box collider of the scene in turn and keeps the nearest accepted hit.
 */
#include "engine/physics/raycast.h"

#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"

namespace engine {

std::optional<RaycastHit> raycast(const Scene& scene, const Ray& ray, float maxDistance, std::uint32_t layerMask) {
  std::optional<RaycastHit> best;
  for (BoxCollider* box : scene.componentsOf<BoxCollider>()) {
    if (!box->isActiveAndEnabled()) continue;
    // Masking the layer to 0..31 keeps the shift within the width of the mask.
    if (!(layerMask & (1u << (box->object().layer() & 31)))) continue;
    auto t = box->intersect(ray);
    if (!t || *t > maxDistance) continue;
    if (!best || *t < best->distance) best = RaycastHit{box, &box->object(), *t, ray.at(*t)};
  }
  return best;
}

}  // namespace engine

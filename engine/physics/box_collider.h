#pragma once
#include <optional>

#include "engine/scene/component.h"

namespace engine {

// An oriented box in the object's local space that ray casts can hit.
class BoxCollider : public Component {
 public:
  ENGINE_COMPONENT(BoxCollider)
  BoxCollider() = default;
  BoxCollider(Vec3 size, Vec3 center = {}) : size(size), center(center) {}

  Vec3 size{1, 1, 1};
  Vec3 center{0, 0, 0};

  // Distance along the ray to where it enters the box, if it does; a ray
  // starting inside the box does not hit it.
  std::optional<float> intersect(const Ray& ray) const;
  Vec3 worldCenter() const;

  void describe(FieldVisitor& v) const override {
    v.field("size", size);
    v.field("center", center);
  }
};

}  // namespace engine

#pragma once
#include "engine/core/math.h"

namespace engine {

// Position, rotation and scale of an object relative to its parent.
struct Transform {
  Vec3 position{0, 0, 0};
  Quat rotation{};
  Vec3 scale{1, 1, 1};

  Mat4 matrix() const { return Mat4::trs(position, rotation, scale); }
};

}  // namespace engine

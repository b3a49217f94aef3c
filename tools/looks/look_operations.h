#pragma once
#include "engine/core/math.h"
#include "tools/looks/look_recipe.h"

namespace tools {

// One operation on a display colour; the result is clamped to [0, 1].
engine::Vec3 applyOperation(const LookOperation& operation, engine::Vec3 rgb);

// The whole look, operation by operation.
engine::Vec3 applyRecipe(const LookRecipe& recipe, engine::Vec3 rgb);

}  // namespace tools

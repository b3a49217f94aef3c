#pragma once
#include "engine/grading/lut3d.h"
#include "tools/looks/look_recipe.h"

namespace tools {

// The look as a size x size x size table over the unit cube: each entry is
// the recipe applied to that entry's own grid colour.
engine::Lut3D lookToLut(const LookRecipe& recipe, int size);

}  // namespace tools

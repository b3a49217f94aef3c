#include "tools/looks/look_lut.h"

#include "tools/looks/look_operations.h"

namespace tools {

engine::Lut3D lookToLut(const LookRecipe& recipe, int size) {
  engine::Lut3D lut(size);  // starts as the identity: every entry is its own grid colour
  for (engine::Vec3& entry : lut.entries()) entry = applyRecipe(recipe, entry);
  return lut;
}

}  // namespace tools

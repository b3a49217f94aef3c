#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "tools/looks/look_recipe.h"

namespace tools {

// Reads a recipe file (format in docs/looks.md): each look starts with
// "look NUMBER NAME", numbered 0, 1, 2 ... in file order, followed by one
// operation per line; '#' starts a comment. The first mistake is logged as
// "FILE:LINE: reason" and nothing is returned.
std::optional<std::vector<LookRecipe>> parseRecipes(std::string_view text, std::string_view fileName, engine::Log& log);

}  // namespace tools

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/looks/look_recipe.h"

namespace tools {

// Points per axis of the baked tables.
constexpr int kBakedLutSize = 33;

struct BakedFile {
  std::string name;
  std::vector<std::uint8_t> bytes;
};

// Everything the app loads for its looks: one strip PNG per LUT slot,
// lut_00.png to lut_60.png (slot 1 the identity), and looks.txt listing slot,
// look number and name. The same recipes give the same bytes. Refuses, with a
// log line, anything but exactly the app's 60 looks.
std::optional<std::vector<BakedFile>> bakeLookFiles(std::span<const LookRecipe> looks, engine::Log& log);

std::string lutFileName(int slot);

}  // namespace tools

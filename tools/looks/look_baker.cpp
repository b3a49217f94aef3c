/*
 * Turns the parsed looks into the files the app loads, all in memory. It walks the LUT slots in
 * order, asks lookInLutSlot() which look belongs there, bakes that recipe into a strip PNG and
 * adds a line to the index, which goes last.
 */
#include "tools/looks/look_baker.h"

#include <cstdio>

#include "engine/assets/png_codec.h"
#include "engine/grading/lut_strip.h"
#include "tools/looks/look_lut.h"
#include "tools/looks/look_slots.h"

namespace tools {
namespace {

std::vector<std::uint8_t> textBytes(const std::string& text) { return {text.begin(), text.end()}; }

std::vector<std::uint8_t> stripPng(const engine::Lut3D& lut) {
  // Level 6 makes the 61 strips 15 % smaller than the default level does; 9
  // would save another 9 % at ten times the time of the whole bake.
  return engine::encodePng(engine::lutToStrip(lut), {.compressionLevel = 6});
}

}  // namespace

std::string lutFileName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "lut_%02d.png", slot);
  return name;
}

std::optional<std::vector<BakedFile>> bakeLookFiles(std::span<const LookRecipe> looks, engine::Log& log) {
  // Checked first because the loop indexes looks by number: slots 0 to 60 lead to looks 0 to 59.
  if (looks.size() != static_cast<std::size_t>(kLookCount)) {
    log.error("lookbake: the app needs " + std::to_string(kLookCount) + " looks, the recipes have " +
              std::to_string(looks.size()));
    return std::nullopt;
  }
  std::vector<BakedFile> files;
  std::string index = "# LUT slot, look number, look name (written by lookbake)\n";
  for (int slot = 0; slot < kLutSlotCount; ++slot) {
    std::optional<int> look = lookInLutSlot(slot);
    if (!look) {
      // The unused slot still gets a file, an unchanged identity table, so the numbering has no
      // gap.
      files.push_back({lutFileName(slot), stripPng(engine::Lut3D(kBakedLutSize))});
      index += std::to_string(slot) + " - (identity, not shown)\n";
      continue;
    }
    const LookRecipe& recipe = looks[static_cast<std::size_t>(*look)];
    files.push_back({lutFileName(slot), stripPng(lookToLut(recipe, kBakedLutSize))});
    index += std::to_string(slot) + " " + std::to_string(*look) + " " + recipe.name + "\n";
  }
  files.push_back({"looks.txt", textBytes(index)});
  return files;
}

}  // namespace tools

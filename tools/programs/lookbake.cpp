// lookbake RECIPES OUTDIR: bakes the look recipes into the app's LUT strips.
#include <filesystem>

#include "engine/core/log.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_baker.h"
#include "tools/looks/recipe_parser.h"

// Exits with 2 for a wrong argument count and 1 when a stage fails, so a calling script can tell
// misuse from a failed bake.
int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 3) {
    log.error("usage: lookbake RECIPES OUTDIR");
    return 2;
  }
  std::filesystem::path recipePath = argv[1], folder = argv[2];
  std::optional<std::string> text = tools::readTextFile(recipePath, log);
  if (!text) return 1;
  auto recipes = tools::parseRecipes(*text, recipePath.string(), log);
  if (!recipes) return 1;
  auto files = tools::bakeLookFiles(*recipes, log);
  // The whole set is baked in memory before OUTDIR is first used, so a recipe that fails to parse
  // or bake leaves the folder as it was.
  if (!files || !tools::ensureFolder(folder, log)) return 1;
  std::size_t total = 0;
  for (const tools::BakedFile& file : *files) {
    if (!tools::writeFile(folder / file.name, file.bytes, log)) return 1;
    total += file.bytes.size();
  }
  log.info("wrote " + std::to_string(files->size()) + " files, " + std::to_string(total) + " bytes, to " +
           folder.string());
  return 0;
}

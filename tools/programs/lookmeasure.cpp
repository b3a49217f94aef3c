// lookmeasure RECIPES LOOKDIR PHOTODIR: grades the photographs and three ramps
// by every baked look and prints, as a Markdown table, how far each look is
// from its nearest neighbour, how much of each ramp it clips and what it does
// to skin. Ends with the limits a look breaks, and exits 1 if any is broken.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_baker.h"
#include "tools/looks/look_slots.h"
#include "tools/looks/recipe_parser.h"
#include "tools/measure/look_measures.h"
#include "tools/measure/look_photos.h"
#include "tools/sheet/look_preview.h"

namespace {

std::string percent(double share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 100 * share);
  return text;
}

void printTable(const tools::LookTable& table, const tools::LookLimits& limits) {
  std::printf(
      "| # | Look | Nearest look | Difference /255 | Grey clip %% | Skin clip %% | Sky clip %% | Skin hue, saturation "
      "|\n");
  std::printf("|---|---|---|---|---|---|---|---|\n");
  for (std::size_t i = 0; i < table.looks.size(); ++i) {
    const tools::LookMeasures& look = table.looks[i];
    std::printf("| %zu | %s | %s | %.1f |", i, look.name.c_str(),
                table.looks[static_cast<std::size_t>(look.nearest)].name.c_str(), look.nearestDifference);
    for (tools::Ramp ramp : tools::kRamps) std::printf(" %s |", percent(tools::countedClipShare(look, ramp)).c_str());
    if (look.skinChecked)
      std::printf(" %.0f°, %.2f%s |\n", look.worstSkin.hue, look.worstSkin.saturation,
                  tools::skinPlausible(look.worstSkin, limits) ? "" : " (implausible)");
    else
      std::printf(" black and white |\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 4) {
    log.error("usage: lookmeasure RECIPES LOOKDIR PHOTODIR");
    return 2;
  }
  std::filesystem::path recipePath = argv[1], lookFolder = argv[2];
  std::optional<std::string> text = tools::readTextFile(recipePath, log);
  if (!text) return 1;
  auto recipes = tools::parseRecipes(*text, recipePath.string(), log);
  if (!recipes) return 1;
  auto photos = tools::loadLookPhotos(argv[3], log);
  if (!photos) return 1;

  std::vector<tools::NamedLut> looks;
  for (const tools::LookRecipe& recipe : *recipes) {
    auto lut = tools::readLookStrip(lookFolder / tools::lutFileName(tools::lutSlotOfLook(recipe.number)), log);
    if (!lut) return 1;
    looks.push_back({recipe.name, std::move(*lut)});
  }
  engine::ThreadPool threads;
  tools::LookLimits limits;
  tools::LookTable table = tools::measureLooks(looks, *photos, limits, threads);
  printTable(table, limits);

  std::vector<std::string> breaches = tools::limitBreaches(table, limits);
  std::printf(
      "\nLimits: every pair at least %.0f/255 apart, at most %.0f %% of a ramp clipped (Noir may crush "
      "blacks), skin hue %.0f° to %.0f° and saturation %.2f to %.2f except in black and white.\n",
      limits.minMeanDifference, 100 * limits.maxClipShare, limits.skinHueLow, limits.skinHueHigh,
      limits.skinSaturationLow, limits.skinSaturationHigh);
  if (breaches.empty()) {
    std::printf("Every limit holds.\n");
    return 0;
  }
  std::printf("%zu breaches:\n", breaches.size());
  for (const std::string& breach : breaches) std::printf("- %s\n", breach.c_str());
  return 1;
}

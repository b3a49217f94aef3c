// lookmeasure RECIPES LOOKDIR PHOTODIR [--pairs | LOOK]: grades the photographs and three
// ramps by every baked look and prints, as a Markdown table, how far each look
// is from its nearest neighbour, how much of each ramp it clips and what it
// does to skin. Ends with the limits a look breaks, and exits 1 if any is
// broken. --pairs lists the difference of every pair of looks instead,
// closest first; a LOOK name that look's difference to every other look:
// what to move it away from when retuning.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "tools/common/tool_files.h"
#include "tools/looks/recipe_parser.h"
#include "tools/measure/look_measures.h"
#include "tools/measure/look_photos.h"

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

void printPairs(const tools::LookTable& table) {
  struct Pair {
    std::size_t a, b;
  };
  std::vector<Pair> pairs;
  for (std::size_t a = 0; a < table.looks.size(); ++a)
    for (std::size_t b = a + 1; b < table.looks.size(); ++b) pairs.push_back({a, b});
  std::sort(pairs.begin(), pairs.end(),
            [&](Pair p, Pair q) { return table.difference(p.a, p.b) < table.difference(q.a, q.b); });
  for (Pair p : pairs)
    std::printf("%5.1f  %s  %s\n", table.difference(p.a, p.b), table.looks[p.a].name.c_str(),
                table.looks[p.b].name.c_str());
}

int printNeighbours(const tools::LookTable& table, const std::string& name, engine::Log& log) {
  auto found = std::find_if(table.looks.begin(), table.looks.end(), [&](const auto& l) { return l.name == name; });
  if (found == table.looks.end()) {
    log.error("lookmeasure: no look is called " + name);
    return 2;
  }
  auto look = static_cast<std::size_t>(found - table.looks.begin());
  std::vector<std::size_t> others;
  for (std::size_t i = 0; i < table.looks.size(); ++i)
    if (i != look) others.push_back(i);
  std::sort(others.begin(), others.end(),
            [&](std::size_t a, std::size_t b) { return table.difference(look, a) < table.difference(look, b); });
  for (std::size_t other : others)
    std::printf("%5.1f  %s\n", table.difference(look, other), table.looks[other].name.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 4 && argc != 5) {
    log.error("usage: lookmeasure RECIPES LOOKDIR PHOTODIR [--pairs | LOOK]");
    return 2;
  }
  std::filesystem::path recipePath = argv[1];
  std::optional<std::string> text = tools::readTextFile(recipePath, log);
  if (!text) return 1;
  auto recipes = tools::parseRecipes(*text, recipePath.string(), log);
  if (!recipes) return 1;
  auto photos = tools::loadLookPhotos(argv[3], log);
  if (!photos) return 1;

  auto looks = tools::readBakedLooks(*recipes, argv[2], log);
  if (!looks) return 1;
  engine::ThreadPool threads;
  tools::LookLimits limits;
  tools::LookTable table = tools::measureLooks(*looks, *photos, limits, threads);
  if (argc == 5 && std::string(argv[4]) == "--pairs") {
    printPairs(table);
    return 0;
  }
  if (argc == 5) return printNeighbours(table, argv[4], log);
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

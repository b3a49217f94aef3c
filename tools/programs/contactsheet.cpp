// contactsheet RECIPES LOOKDIR OUT.png [PHOTODIR]: every baked look applied
// to the synthetic camera picture, or with PHOTODIR to the looks' six
// photographs side by side, in look-number order with the names under them.
#include <filesystem>
#include <memory>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/core/thread_pool.h"
#include "engine/devices/synthetic_picture.h"
#include "engine/text/system_fonts.h"
#include "tools/common/tool_files.h"
#include "tools/looks/look_baker.h"
#include "tools/looks/look_slots.h"
#include "tools/looks/recipe_parser.h"
#include "tools/measure/look_photos.h"
#include "tools/sheet/contact_sheet.h"
#include "tools/sheet/look_preview.h"

namespace {

// The six photographs as one picture, three across: face, landscapes, indoor and night.
std::optional<engine::Image> photographsPicture(const std::filesystem::path& folder, engine::Log& log) {
  auto photos = tools::loadLookPhotos(folder, log);
  if (!photos) return std::nullopt;
  std::vector<engine::Image> squares;
  for (const tools::LoadedPhoto& photo : *photos) squares.push_back(tools::framedSquare(photo, 72));
  return tools::mosaic(squares, 3);
}

}  // namespace

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 4 && argc != 5) {
    log.error("usage: contactsheet RECIPES LOOKDIR OUT.png [PHOTODIR]");
    return 2;
  }
  std::filesystem::path recipePath = argv[1], lookFolder = argv[2];
  std::optional<std::string> text = tools::readTextFile(recipePath, log);
  if (!text) return 1;
  auto recipes = tools::parseRecipes(*text, recipePath.string(), log);
  if (!recipes) return 1;

  // The synthetic frame with the sun well inside the sky.
  std::optional<engine::Image> picture =
      argc == 5 ? photographsPicture(argv[4], log) : engine::SyntheticPicture(200, 200, 0).paint(1.3);
  if (!picture) return 1;
  engine::ThreadPool threads;
  std::vector<tools::SheetTile> tiles;
  for (const tools::LookRecipe& recipe : *recipes) {
    auto graded = tools::previewThroughStrip(
        *picture, lookFolder / tools::lutFileName(tools::lutSlotOfLook(recipe.number)), threads, log);
    if (!graded) return 1;
    tiles.push_back({std::to_string(recipe.number) + " " + recipe.name, std::move(*graded)});
  }

  engine::TextSystem textSystem(log, engine::makeSystemFontProvider());
  engine::Image sheet = tools::composeContactSheet(tiles, {}, textSystem, log);
  return tools::writeFile(argv[3], engine::encodePng(sheet, {.compressionLevel = 9}), log) ? 0 : 1;
}

// cube2strip LOOK.cube STRIP.png: turns a .cube LUT (from any grading
// program) into the strip PNG the app loads, e.g. to replace one look's slot.
#include <filesystem>

#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/grading/cube_file.h"
#include "engine/grading/lut_strip.h"
#include "tools/common/tool_files.h"

int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 3) {
    log.error("usage: cube2strip LOOK.cube STRIP.png");
    return 2;
  }
  std::filesystem::path cubePath = argv[1];
  std::optional<std::string> text = tools::readTextFile(cubePath, log);
  if (!text) return 1;
  std::optional<engine::Lut3D> lut = engine::parseCube(*text, cubePath.string(), log);
  if (!lut) return 1;
  std::vector<std::uint8_t> png = engine::encodePng(engine::lutToStrip(*lut), {.compressionLevel = 9});
  if (!tools::writeFile(argv[2], png, log)) return 1;
  log.info("wrote " + std::string(argv[2]) + ": " + std::to_string(lut->size()) + "-point LUT");
  return 0;
}

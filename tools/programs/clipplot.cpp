// clipplot CLIP OUT.png: every curve of an animation clip drawn over play
// time, one panel each with its object, property and value range under it.
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/animation/clip_parser.h"
#include "engine/assets/png_codec.h"
#include "engine/core/log.h"
#include "engine/text/system_fonts.h"
#include "tools/common/tool_files.h"
#include "tools/plot/clip_plot.h"
#include "tools/sheet/contact_sheet.h"

namespace {

// Covers the key values only; the curve between keys may go beyond them. There must be at least
// one key, since the first one seeds both ends.
std::string rangeOf(const engine::AnimationCurve& curve) {
  float low = curve.keys().front().value, high = low;
  for (const engine::Keyframe& k : curve.keys()) low = std::min(low, k.value), high = std::max(high, k.value);
  char text[64];
  std::snprintf(text, sizeof text, "keys %g .. %g", low, high);
  return text;
}

}  // namespace

// Returns 2 for wrong usage, 1 when reading, parsing or writing fails or the clip has no curves,
// and 0 once the picture is written.
int main(int argc, char** argv) {
  engine::Log log;
  if (argc != 3) {
    log.error("usage: clipplot CLIP OUT.png");
    return 2;
  }
  std::filesystem::path clipPath = argv[1];
  std::optional<std::string> text = tools::readTextFile(clipPath, log);
  if (!text) return 1;
  engine::ClipPtr clip = engine::parseClip(*text, clipPath.filename().string(), log);
  if (!clip) return 1;
  if (clip->curves.empty()) {
    log.error(clipPath.string() + ": the clip has no curves to draw");
    return 1;
  }
  std::vector<tools::SheetTile> panels;
  // Each panel has the same width and duration, so a given column is the same moment in all of
  // them and curves can be compared down the sheet.
  for (const engine::ClipCurve& c : clip->curves) {
    // A curve with an empty path is labelled with the clip's name alone.
    std::string where = c.path.empty() ? clip->name : clip->name + " / " + c.path;
    // Four characters of the duration are enough here: 2.500000 becomes "2.50" and 12.500000
    // becomes "12.5".
    panels.push_back({where + "  " + std::string(engine::propertyName(c.property)) + "  " + rangeOf(c.curve) + ", " +
                          std::string(engine::wrapModeName(clip->wrap)) + " over " +
                          std::to_string(tools::plotDuration(*clip)).substr(0, 4) + " s",
                      tools::plotCurve(*clip, c, {})});
  }
  engine::TextSystem textSystem(log, engine::makeSystemFontProvider());
  engine::Image sheet = tools::composeContactSheet(panels, {.columns = 1}, textSystem, log);
  return tools::writeFile(argv[2], engine::encodePng(sheet, {.compressionLevel = 9}), log) ? 0 : 1;
}

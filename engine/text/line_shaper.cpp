/*
 * Turns one line of text into positioned glyphs, using several fonts where the first lacks
 * characters. The line is split into runs of one font, each run is shaped by HarfBuzz from its own
 * origin, and the runs are then laid side by side from x 0. The glyphs carry their font, which is
 * needed to draw them since glyph indices differ between fonts.
 */
#include "engine/text/line_shaper.h"

#include <algorithm>

namespace engine {

namespace {

struct Run {
  std::size_t begin, end;
  SizedFont* font;
};

// A character stays with the current font if that has it, else goes to the first font in the list
// that does. A space after a word in the second font therefore stays in that run instead of
// splitting it. A character no font has also stays, and shows as that font's missing glyph.
std::vector<Run> splitByFont(std::u32string_view line, std::span<SizedFont* const> fonts) {
  std::vector<Run> runs;
  for (std::size_t i = 0; i < line.size(); ++i) {
    SizedFont* current = runs.empty() ? fonts.front() : runs.back().font;
    SizedFont* chosen = current;
    if (!current->face().hasGlyph(line[i])) {
      auto having = std::find_if(fonts.begin(), fonts.end(), [&](SizedFont* f) { return f->face().hasGlyph(line[i]); });
      if (having != fonts.end()) chosen = *having;
    }
    if (!runs.empty() && runs.back().font == chosen)
      runs.back().end = i + 1;
    else
      runs.push_back({i, i + 1, chosen});
  }
  return runs;
}

void applyStyle(hb_buffer_t* buffer, const TextStyle& style) {
  if (style.direction == TextDirection::LeftToRight) hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
  if (style.direction == TextDirection::RightToLeft) hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
  if (!style.script.empty())
    hb_buffer_set_script(buffer, hb_script_from_string(style.script.c_str(), static_cast<int>(style.script.size())));
  if (!style.language.empty())
    hb_buffer_set_language(buffer,
                           hb_language_from_string(style.language.c_str(), static_cast<int>(style.language.size())));
  hb_buffer_guess_segment_properties(buffer);  // fills in only what is still unset
}

}  // namespace

ShapedLine shapeLine(std::u32string_view line, std::span<SizedFont* const> fonts, const TextStyle& style) {
  ShapedLine shaped;
  if (line.empty() || fonts.empty()) return shaped;
  std::vector<Run> runs = splitByFont(line, fonts);

  struct PlacedRun {
    std::vector<ShapedGlyph> glyphs;  // x from the run's own start
    float width = 0;
  };
  std::vector<PlacedRun> placedRuns;
  bool rightToLeft = false;
  static_assert(sizeof(hb_codepoint_t) == sizeof(char32_t));
  const auto* codes = reinterpret_cast<const hb_codepoint_t*>(line.data());
  hb_buffer_t* buffer = hb_buffer_create();
  for (const Run& run : runs) {
    // Clearing also resets direction, script and language, so applyStyle() has to run again for
    // each run.
    hb_buffer_clear_contents(buffer);
    // The whole line is passed with the run's range, so HarfBuzz sees the neighbouring characters
    // and can choose joined letter forms at a font change.
    hb_buffer_add_codepoints(buffer, codes, static_cast<int>(line.size()), static_cast<unsigned>(run.begin),
                             static_cast<int>(run.end - run.begin));
    applyStyle(buffer, style);
    rightToLeft = hb_buffer_get_direction(buffer) == HB_DIRECTION_RTL;
    hb_shape(run.font->harfbuzz(), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* position = hb_buffer_get_glyph_positions(buffer, &count);
    PlacedRun placed;
    placed.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
      // Offsets shift only this glyph, while advances move the pen for those that follow; both are
      // 26.6 values, so 64 is one pixel.
      placed.glyphs.push_back(
          {run.font, info[g].codepoint, placed.width + position[g].x_offset / 64.0f, position[g].y_offset / 64.0f});
      placed.width += position[g].x_advance / 64.0f;
    }
    placedRuns.push_back(std::move(placed));
  }
  hb_buffer_destroy(buffer);

  // HarfBuzz orders glyphs visually within a run; a right-to-left line also
  // puts its first run at the right.
  if (rightToLeft) std::reverse(placedRuns.begin(), placedRuns.end());
  // With runs 30 and 20 wide, a right-to-left line puts the second run at 0 and the first at 20,
  // for a total width of 50.
  for (const PlacedRun& run : placedRuns) {
    for (ShapedGlyph glyph : run.glyphs) {
      glyph.x += shaped.width;
      shaped.glyphs.push_back(glyph);
    }
    shaped.width += run.width;
  }
  return shaped;
}

}  // namespace engine

#pragma once
#include <span>
#include <string_view>
#include <vector>

#include "engine/text/font_face.h"
#include "engine/text/text_style.h"

namespace engine {

struct ShapedGlyph {
  SizedFont* font;
  unsigned glyphIndex;
  float x, y;  // pen position plus HarfBuzz offset, pixels from the line's start on the baseline
};

struct ShapedLine {
  std::vector<ShapedGlyph> glyphs;  // in visual order, left to right
  float width = 0;
};

// Shapes one line with HarfBuzz. Each character goes to the first font in
// `fonts` that has it (staying with the current one when it can, so runs stay
// long); each run of one font is shaped on its own with the whole line as
// context. Characters no font has show the current font's missing-glyph box.
ShapedLine shapeLine(std::u32string_view line, std::span<SizedFont* const> fonts, const TextStyle& style);

}  // namespace engine

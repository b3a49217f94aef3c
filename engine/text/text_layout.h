#pragma once
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/math.h"

namespace engine {

// One glyph to draw: a rectangle in pixels relative to the text's anchor
// (y up) showing the `uv` rectangle of an atlas page.
struct GlyphQuad {
  Rect position;
  Rect uv;  // (0, 0) at the texture's bottom left
  TexturePtr texture;
};

// A laid-out text. `bounds` is the box of its lines (from the top of the
// first to the bottom of the last, as wide as the widest), in the same
// pixels as the glyphs; the anchor is the origin. The glyphs are white with
// coverage as alpha: the caller's tint colours them.
struct TextLayout {
  std::vector<GlyphQuad> glyphs;
  Rect bounds;
};

}  // namespace engine

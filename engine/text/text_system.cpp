/*
 * Turns UTF-8 text into textured rectangles placed around an anchor. A layout first resolves the
 * style's family and the fallback to sized fonts, then decodes, splits and shapes the text to
 * learn the size of its box, and then places the glyphs, since alignment needs the widest line.
 * Font lookups and logged problems are remembered across calls, so repeated layouts neither search
 * nor warn again. New glyph images are published to the atlases after placement, or when a hold
 * ends.
 */
#include "engine/text/text_system.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/text/font_face.h"
#include "engine/text/line_shaper.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

// The views point into `text`, which must outlive them. "a\r\nb\n" gives "a", "b" and an empty
// last line, and an empty text gives one empty line, so there is at least one line to measure.
std::vector<std::u32string_view> splitLines(const std::u32string& text) {
  std::vector<std::u32string_view> lines;
  std::u32string_view rest(text);
  for (;;) {
    const std::size_t end = rest.find(U'\n');
    std::u32string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == U'\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::u32string_view::npos) return lines;
    rest.remove_prefix(end + 1);
  }
}

float alignmentShare(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return 0.0f;
    case TextAlignment::Center: return 0.5f;
    case TextAlignment::Right: return 1.0f;
  }
  return 0.0f;
}

// The anchor as shares of the box: x from the left, y from the top.
Vec2 anchorShare(TextAnchor anchor) {
  // Relies on the enumerators running in rows of three, top row first: MiddleRight is 5, so x is
  // 0.5 * 2 = 1 and y is 0.5 * 1 = 0.5.
  const int index = static_cast<int>(anchor);
  return {0.5f * float(index % 3), 0.5f * float(index / 3)};
}

}  // namespace

TextSystem::TextSystem(Log& log, std::unique_ptr<FontProvider> fonts, std::shared_ptr<TextureMemory> memory)
    : log_(log),
      fonts_(std::move(fonts)),
      faces_(std::make_unique<FontFaceCache>(log, memory ? std::move(memory) : std::make_shared<TextureMemory>())) {}

TextSystem::~TextSystem() = default;

void TextSystem::holdGlyphs(bool held) {
  glyphsHeld_ = held;
  if (!held) faces_->publishAtlases();
}

bool TextSystem::glyphsWaiting() const { return faces_->atlasesWaiting(); }

FontFace* TextSystem::resolve(const std::string& family, const TextStyle& style) {
  const auto key = std::make_tuple(family, style.language, style.bold);
  auto known = resolved_.find(key);
  if (known != resolved_.end()) return known->second;
  const std::optional<FontFile> file = fonts_ ? fonts_->find({family, style.language, style.bold}) : std::nullopt;
  FontFace* face = file ? faces_->face(*file) : nullptr;
  if (!file && reported_.insert("family " + family).second)
    log_.warning("text: font family '" + family + "' is not installed" +
                 (family == kFallbackFamily ? std::string() : std::string("; using ") + kFallbackFamily));
  // A null face is stored too, so a family that is missing or fails to open is not tried again for
  // the same family, language and weight.
  return resolved_[key] = face;
}

int TextSystem::checkedPixelSize(const TextStyle& style) {
  const int size = std::clamp(style.pixelSize, 1, kLargestPixelSize);
  // The key does not hold the size, so later sizes out of range are clamped without another line
  // in the log.
  if (size != style.pixelSize && reported_.insert("size").second)
    log_.warning("text: pixel size " + std::to_string(style.pixelSize) + " is outside 1.." +
                 std::to_string(kLargestPixelSize) + "; clamped");
  return size;
}

TextLayout TextSystem::layout(std::string_view text, const TextStyle& style) {
  TextLayout laidOut;

  std::vector<SizedFont*> fonts;
  const int pixelSize = checkedPixelSize(style);
  for (const std::string& family : {style.family, std::string(kFallbackFamily)}) {
    FontFace* face = resolve(family, style);
    if (!face) continue;
    SizedFont* font = &faces_->sized(*face, pixelSize);
    // The style may name the fallback family itself; a font already in the list is not added a
    // second time.
    if (std::find(fonts.begin(), fonts.end(), font) == fonts.end()) fonts.push_back(font);
  }
  if (fonts.empty()) {
    if (reported_.insert("no font").second)
      log_.error("text: neither '" + style.family + "' nor " + kFallbackFamily + " can be opened; text is not drawn");
    return laidOut;
  }

  // The first font that opened sets the line metrics for the whole block, also for lines that use
  // glyphs of the other one.
  const SizedFont& main = *fonts.front();
  // An infinite or NaN spacing becomes 1; a negative one becomes 0, which puts all lines on one
  // baseline.
  const float spacing = std::isfinite(style.lineSpacing) ? std::max(0.0f, style.lineSpacing) : 1.0f;
  const float lineHeight = (main.ascent() + main.descent() + main.lineGap()) * spacing;

  const std::u32string codes = decodeUtf8(text);
  std::vector<ShapedLine> lines;
  float blockWidth = 0;
  for (std::u32string_view line : splitLines(codes)) {
    lines.push_back(shapeLine(line, fonts, style));
    blockWidth = std::max(blockWidth, lines.back().width);
  }
  // The last line adds no gap below it: with ascent 30, descent 8, gap 2 and spacing 1.5, a line
  // step is 60 and two lines are 38 + 60 = 98 high.
  const float blockHeight = main.ascent() + main.descent() + float(lines.size() - 1) * lineHeight;

  const Vec2 anchor = anchorShare(style.anchor);
  // With y up, an upper anchor puts the top at 0 and the box below it; a lower one puts the top at
  // blockHeight.
  const float left = -anchor.x * blockWidth, top = anchor.y * blockHeight;
  laidOut.bounds = {left, top - blockHeight, blockWidth, blockHeight};

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineLeft = left + alignmentShare(style.alignment) * (blockWidth - lines[i].width);
    const float baseline = top - main.ascent() - float(i) * lineHeight;
    for (const ShapedGlyph& shaped : lines[i].glyphs) {
      const GlyphImage& glyph = shaped.font->glyph(shaped.glyphIndex);
      if (!glyph.slot) continue;
      // Whole-pixel origins keep glyphs crisp when drawn at their own size.
      const float x = std::round(lineLeft + shaped.x) + float(glyph.left);
      // Quads start at their bottom edge: a glyph with top 20 and height 25 begins 5 pixels below
      // the baseline.
      const float y = std::round(baseline + shaped.y) + float(glyph.top - glyph.height);
      laidOut.glyphs.push_back({{x, y, float(glyph.width), float(glyph.height)}, glyph.slot->uv, glyph.slot->texture});
    }
  }
  if (!glyphsHeld_) faces_->publishAtlases();
  return laidOut;
}

}  // namespace engine

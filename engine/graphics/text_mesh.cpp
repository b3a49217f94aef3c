/*
 * Lays text out at the pixel size it has on screen and turns each glyph into a world quad. collect
 * asks styleAt for that size and keeps two results between calls: cache_, the layout for a text
 * and style, and placed_, the quads made from it. A new layout discards the quads, while a moved
 * or recoloured object only has them placed again. measureInk takes the same style but lays out
 * afresh, without touching either.
 */
#include "engine/graphics/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/text/text_system.h"

namespace engine {

namespace {
bool sameStyle(const TextStyle& a, const TextStyle& b) {
  return a.family == b.family && a.language == b.language && a.bold == b.bold && a.direction == b.direction &&
         a.pixelSize == b.pixelSize && a.lineSpacing == b.lineSpacing && a.anchor == b.anchor &&
         a.alignment == b.alignment;
}
}  // namespace

std::optional<TextStyle> TextMesh::styleAt(float pixelsPerUnit) const {
  if (text.empty() || emHeight() <= 0) return std::nullopt;
  // An em 0.5 units high, scaled by 2 and seen at 94 pixels per unit, is 94 pixels. A mirrored
  // object has a negative scale, hence the absolute value.
  float pixelsPerEm = emHeight() * std::abs(object().lossyScale().y) * pixelsPerUnit;
  if (pixelsPerEm < 1) return std::nullopt;
  TextStyle style;
  style.family = fontFamily;
  style.language = language;
  style.bold = bold;
  style.direction = direction;
  // Rounding lets small changes of distance share a layout: 23.6 and 24.3 both give 24. The clamp
  // limits only the raster size, as toLocal divides by the same number.
  style.pixelSize = std::clamp(static_cast<int>(std::lround(pixelsPerEm)), 1, TextSystem::kLargestPixelSize);
  style.lineSpacing = lineSpacing;
  style.anchor = anchor;
  style.alignment = alignment;
  return style;
}

// Pixels of the layout to local units: the em is emHeight() units high.
Rect TextMesh::toLocal(const Rect& pixels, int pixelSize) const {
  float unitsPerPixel = emHeight() / static_cast<float>(pixelSize);
  return {pixels.x * unitsPerPixel, pixels.y * unitsPerPixel, pixels.width * unitsPerPixel,
          pixels.height * unitsPerPixel};
}

Rect TextMesh::measureInk(TextSystem& textSystem, float pixelsPerUnit) const {
  std::optional<TextStyle> style = styleAt(pixelsPerUnit);
  if (!style) return {};
  TextLayout layout = textSystem.layout(text, *style);
  if (layout.glyphs.empty()) return {};
  // Starts from the first glyph, since starting from zero would always take the origin into the
  // box.
  float left = layout.glyphs[0].position.x, bottom = layout.glyphs[0].position.y, right = left, top = bottom;
  for (const GlyphQuad& g : layout.glyphs) {
    left = std::min(left, g.position.x);
    bottom = std::min(bottom, g.position.y);
    right = std::max(right, g.position.x + g.position.width);
    top = std::max(top, g.position.y + g.position.height);
  }
  return toLocal({left, bottom, right - left, top - bottom}, style->pixelSize);
}

void TextMesh::collect(RenderContext& context) const {
  std::optional<TextStyle> found = styleAt(context.pixelsPerUnit(object().position()));
  if (!found) return;
  const TextStyle& style = *found;
  // Only one layout is kept, so cameras that need different pixel sizes replace each other's.
  if (!cache_ || cache_->text != text || !sameStyle(cache_->style, style)) {
    cache_ = Cache{text, style, context.text().layout(text, style)};
    placed_.reset();
  }
  localBounds_ = toLocal(cache_->layout.bounds, style.pixelSize);

  // The text is not part of this key, which is why a new layout has to reset placed_ above.
  const Placed key{object().worldVersion(), emHeight() / style.pixelSize, color, {}};
  if (!placed_ || placed_->worldVersion != key.worldVersion || placed_->unitsPerPixel != key.unitsPerPixel ||
      placed_->color != key.color)
    place(key);
  context.add(placed_->quads);
}

void TextMesh::place(const Placed& key) const {
  // The key comes with an empty quad list, so this assignment also drops the old quads.
  placed_ = key;
  const float unitsPerPixel = key.unitsPerPixel;
  const Mat4& m = object().localToWorld();
  for (const GlyphQuad& g : cache_->layout.glyphs) {
    float x0 = g.position.x * unitsPerPixel, y0 = g.position.y * unitsPerPixel;
    float x1 = x0 + g.position.width * unitsPerPixel, y1 = y0 + g.position.height * unitsPerPixel;
    WorldQuad q;
    q.corners[0] = m.transformPoint({x0, y0, 0});
    q.corners[1] = m.transformPoint({x1, y0, 0});
    q.corners[2] = m.transformPoint({x1, y1, 0});
    q.corners[3] = m.transformPoint({x0, y1, 0});
    const Rect& uv = g.uv;
    q.uv[0] = {uv.x, uv.y};
    q.uv[1] = {uv.x + uv.width, uv.y};
    q.uv[2] = {uv.x + uv.width, uv.y + uv.height};
    q.uv[3] = {uv.x, uv.y + uv.height};
    // Not an owning pointer: the cached layout's glyph holds the texture, so these quads must not
    // be used once cache_ is replaced.
    q.texture = g.texture.get();
    q.tint = key.color;
    placed_->quads.push_back(q);
  }
}

void TextMesh::describe(FieldVisitor& v) const {
  Renderer::describe(v);
  v.field("text", text);
  v.field("fontFamily", fontFamily);
  v.field("fontSize", fontSize);
  v.field("characterSize", characterSize);
  v.field("alpha", color.a);
}

}  // namespace engine

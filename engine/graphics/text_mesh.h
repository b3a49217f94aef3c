#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/renderer.h"
#include "engine/text/text_layout.h"
#include "engine/text/text_style.h"

namespace engine {

class TextSystem;

// A fixed text in the scene. Its em is fontSize x characterSize / 10 world
// units high (before the object's scale); glyphs are rasterised at the size
// they appear on screen, so text stays sharp in super-sampled captures too.
class TextMesh : public Renderer {
 public:
  ENGINE_COMPONENT(TextMesh)

  std::string text;
  std::string fontFamily = "DejaVu Sans";
  std::string language;  // picks a font's local forms ("ja", "zh-CN")
  bool bold = false;
  // LeftToRight for right-to-left text that was shaped into visual order already.
  TextDirection direction = TextDirection::Auto;
  int fontSize = 10;
  float characterSize = 1;
  float lineSpacing = 1;
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  Color color = Color::white();

  float emHeight() const { return fontSize * characterSize / 10.0f; }
  // The laid-out text's box in local units, as last drawn (empty before).
  Rect localBounds() const { return localBounds_; }
  // The box of the ink `text` would draw, in local units, at `pixelsPerUnit`
  // screen pixels per world unit; empty when it would draw nothing.
  Rect measureInk(TextSystem& text, float pixelsPerUnit) const;

  void collect(RenderContext& context) const override;
  void describe(FieldVisitor& v) const override;

 private:
  std::optional<TextStyle> styleAt(float pixelsPerUnit) const;
  Rect toLocal(const Rect& pixels, int pixelSize) const;

  struct Cache {
    std::string text;
    TextStyle style;
    TextLayout layout;
  };
  mutable std::optional<Cache> cache_;
  // The layout's glyphs in the world as last collected, and what placed them
  // there; empty when the layout was made again since.
  struct Placed {
    std::uint64_t worldVersion;
    float unitsPerPixel;
    Color color;
    std::vector<WorldQuad> quads;
  };
  mutable std::optional<Placed> placed_;
  void place(const Placed& key) const;
  mutable Rect localBounds_;
};

}  // namespace engine

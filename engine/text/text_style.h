#pragma once
#include <string>

namespace engine {

// Which point of the text's box sits at the layout origin.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// How each line sits within the width of the widest one.
enum class TextAlignment { Left, Center, Right };

// Auto lets HarfBuzz guess from the text. Right-to-left text that is already
// in visual order (after bidi reordering) is laid out LeftToRight.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextStyle {
  std::string family = "DejaVu Sans";
  std::string language;  // BCP 47, e.g. "ar", "zh-CN": picks the font's local forms
  std::string script;    // ISO 15924, e.g. "Arab"; empty: guessed from the text
  TextDirection direction = TextDirection::Auto;
  bool bold = false;
  int pixelSize = 32;        // em size in pixels
  float lineSpacing = 1.0f;  // times the font's own line height
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
};

}  // namespace engine

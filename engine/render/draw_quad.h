#pragma once
#include "engine/core/math.h"

namespace engine {

class Texture;

enum class BlendMode {
  Alpha,     // straight alpha over what is there
  Additive,  // adds colour weighted by alpha (glows, sparks)
  Opaque,    // replaces what is there, alpha included
};

enum class SampleFilter { Bilinear, Nearest };

// One textured or tinted quad in screen pixels (origin bottom left, x right,
// y up). The corners go round the quad in either direction and may form any
// convex shape (rotated, sheared, mirrored). Texture coordinates are
// interpolated as a plane through the corners, perspective-correct when the
// corners' invW differ, which is exact for every projected rectangle.
struct DrawQuad {
  Vec2 corners[4];
  float invW[4] = {1, 1, 1, 1};      // 1 / clip w per corner; all 1 when orthographic
  Vec2 uv[4];                        // (0, 0) is the texture's bottom-left corner
  const Texture* texture = nullptr;  // nullptr: a solid quad of `tint`
  Color tint = Color::white();       // multiplies the texel
  BlendMode blend = BlendMode::Alpha;
  SampleFilter filter = SampleFilter::Bilinear;
};

}  // namespace engine

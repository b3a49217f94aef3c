#pragma once
#include <span>

#include "engine/core/image.h"
#include "engine/core/math.h"
#include "engine/render/draw_quad.h"
#include "engine/render/int_rect.h"

namespace engine {

class PostEffect;

// What the scene renderer draws a frame through. Commands come in order
// between beginFrame and finishFrame, and the picture ends up as if each had
// run at once, in that order; a backend may run them later (the software one
// runs them band by band, a GPU one would on the device), and may start on
// the first ones at a flush while the rest are still recorded. Rectangles are
// in screen pixels, origin bottom left. Main thread only.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // Starts a frame drawn into `picture`, resized to width x height when it has
  // another size; pixels no command touches keep what the picture held.
  virtual void beginFrame(Image& picture, int width, int height) = 0;
  // Sets every pixel of `area` to `color`, alpha included.
  virtual void clear(IntRect area, Color color) = 0;
  // Draws the quads in order inside `clip`. The span is read during the call;
  // the textures it points at must stay, their pixels unchanged, until
  // finishFrame.
  virtual void drawQuads(IntRect clip, std::span<const DrawQuad> quads) = 0;
  // Runs the effect over the pixels of `area` as drawn so far; the effect must
  // stay until finishFrame.
  virtual void applyPostEffect(IntRect area, PostEffect& effect) = 0;
  // The commands so far may start running now; the ones that follow still
  // come after them. A backend that runs everything at finishFrame ignores it.
  virtual void flush() {}
  // Reads the frame back: when it returns, the picture holds every pixel.
  virtual void finishFrame() = 0;
};

}  // namespace engine

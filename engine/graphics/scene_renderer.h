#pragma once
#include <vector>

#include "engine/core/image.h"
#include "engine/render/draw_quad.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Log;
class Scene;
class TextSystem;
class ThreadPool;

// Draws a scene into a picture: every active camera in increasing depth
// clears its viewport, draws the renderers of the layers it sees in sorting
// order, then runs its post effect over the viewport.
class SceneRenderer {
 public:
  SceneRenderer(Log& log, TextSystem& text) : rasterizer_(log), text_(text) {}

  // The picture is (re)sized to the scene's screen size times superSize;
  // viewports, and text sizes with them, scale along.
  void render(const Scene& scene, Image& target, int superSize, ThreadPool& threads);

 private:
  Rasterizer rasterizer_;
  TextSystem& text_;
  std::vector<DrawQuad> quads_;  // reused from frame to frame
};

}  // namespace engine

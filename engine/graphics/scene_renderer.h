#pragma once
#include <memory>
#include <vector>

#include "engine/core/image.h"
#include "engine/graphics/render_backend.h"
#include "engine/render/draw_quad.h"

namespace engine {

class Scene;
class TextSystem;

// Draws a scene into a picture through a render backend: every active camera
// in increasing depth clears its viewport, draws the renderers of the layers
// it sees in sorting order, then runs its post effect over the viewport.
class SceneRenderer {
 public:
  SceneRenderer(TextSystem& text, std::unique_ptr<RenderBackend> backend) : text_(text), backend_(std::move(backend)) {}

  // The picture is (re)sized to the scene's screen size times superSize;
  // viewports, and text sizes with them, scale along.
  void render(const Scene& scene, Image& target, int superSize);

 private:
  TextSystem& text_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<DrawQuad> quads_;  // reused from frame to frame
};

}  // namespace engine

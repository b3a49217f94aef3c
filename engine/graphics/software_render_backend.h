#pragma once
#include "engine/graphics/render_backend.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Log;
class ThreadPool;

// The reference backend: the software rasteriser and the effects' CPU paths,
// drawing straight into the picture on the thread pool.
class SoftwareRenderBackend : public RenderBackend {
 public:
  SoftwareRenderBackend(Log& log, ThreadPool& threads) : rasterizer_(log), threads_(threads) {}

  void beginFrame(Image& picture, int width, int height) override;
  void clear(IntRect area, Color color) override;
  void drawQuads(IntRect clip, std::span<const DrawQuad> quads) override;
  void applyPostEffect(IntRect area, PostEffect& effect) override;
  void finishFrame() override { picture_ = nullptr; }

 private:
  Rasterizer rasterizer_;
  ThreadPool& threads_;
  Image* picture_ = nullptr;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "engine/graphics/render_backend.h"
#include "engine/render/quad_batch.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Log;
class ThreadPool;

// The reference backend: the software rasteriser and the effects' CPU paths.
// Commands are only set up as they come (quads, effect tables, on the main
// thread); finishFrame then runs the whole frame in one batch on the pool,
// band of rows by band, each band cleared, drawn and graded while it is in
// the cache. Every command changes a pixel from its own position and old
// value only, so the bytes are those of running the commands one by one.
class SoftwareRenderBackend : public RenderBackend {
 public:
  SoftwareRenderBackend(Log& log, ThreadPool& threads) : rasterizer_(log), threads_(threads) {}

  void beginFrame(Image& picture, int width, int height) override;
  void clear(IntRect area, Color color) override;
  void drawQuads(IntRect clip, std::span<const DrawQuad> quads) override;
  void applyPostEffect(IntRect area, PostEffect& effect) override;
  void finishFrame() override;

 private:
  struct ClearStep {
    IntRect area;
    Color color;
  };
  struct DrawStep {
    std::size_t batch;  // in batches_
  };
  struct EffectStep {
    IntRect area;
    const PostEffect* effect;
  };
  using Step = std::variant<ClearStep, DrawStep, EffectStep>;

  // Runs every step on screen rows [low, high).
  void runBand(int low, int high) const;
  IntRect cut(IntRect area) const { return area.intersected({0, 0, picture_->width, picture_->height}); }
  void touch(IntRect area);

  Rasterizer rasterizer_;
  ThreadPool& threads_;
  Image* picture_ = nullptr;
  std::vector<Step> steps_;
  int lowestRow_ = 0, highRow_ = 0;  // the rows [lowest, high) some step works on
  std::vector<QuadBatch> batches_;   // kept between frames to spare the allocations
  std::size_t batchesUsed_ = 0;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/graphics/render_backend.h"
#include "engine/render/quad_batch.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Log;

// The reference backend: the software rasteriser and the effects' CPU paths.
// Commands are only set up as they come (quads, effect tables, on the main
// thread); finishFrame then runs them in one batch on the pool, band of rows
// by band, each band cleared, drawn and graded while it is in the cache. At a
// flush the commands so far start as a batch of their own, which runs while
// the main thread sets up the rest; finishFrame joins it before the rest
// starts. Every command changes a pixel from its own position and old value
// only, so the bytes are those of running the commands one by one.
class SoftwareRenderBackend : public RenderBackend {
 public:
  SoftwareRenderBackend(Log& log, ThreadPool& threads) : rasterizer_(log), threads_(threads) {}

  void beginFrame(Image& picture, int width, int height) override;
  void clear(IntRect area, Color color) override;
  void drawQuads(IntRect clip, std::span<const DrawQuad> quads) override;
  void applyPostEffect(IntRect area, PostEffect& effect) override;
  void flush() override;
  void finishFrame() override;

 private:
  struct ClearStep {
    IntRect area;
    Color color;
  };
  struct DrawStep {
    const QuadBatch* batch;
  };
  struct EffectStep {
    IntRect area;
    const PostEffect* effect;
  };
  using Step = std::variant<ClearStep, DrawStep, EffectStep>;
  // Steps that run in one batch, and the rows [lowestRow, highRow) they reach.
  struct Part {
    std::vector<Step> steps;
    int lowestRow = 0, highRow = 0;
    void clear(int height);
    void add(const Step& step, IntRect area);
    bool uses(const PostEffect& effect) const;
  };

  // Starts the bands `part` reaches on the pool, threads counted for their pixels.
  ThreadPool::Batch start(const Part& part);
  // Runs the part's steps on screen rows [low, high).
  void runBand(const Part& part, int low, int high) const;
  IntRect cut(IntRect area) const { return area.intersected({0, 0, picture_->width, picture_->height}); }

  Rasterizer rasterizer_;
  ThreadPool& threads_;
  Image* picture_ = nullptr;
  Part recording_;  // set up, not started yet
  Part started_;    // running on the pool until `running_` is joined
  // Kept between frames to spare the allocations; a deque, so that the
  // batches of a started part stay where they are while more are set up.
  std::deque<QuadBatch> batches_;
  std::size_t batchesUsed_ = 0;
  ThreadPool::Batch running_;  // last, so that it ends before what it reads goes
};

}  // namespace engine

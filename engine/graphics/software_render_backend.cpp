#include "engine/graphics/software_render_backend.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/thread_pool.h"
#include "engine/graphics/band_layout.h"
#include "engine/graphics/post_effect.h"
#include "engine/render/image_region.h"

namespace engine {

namespace {

// About one thread per this many pixels while frames come back to back and
// the workers are awake: a small window's frame (a quarter of a phone screen)
// takes four threads and does not pay every worker's spin; a phone screen
// takes them all.
constexpr std::int64_t kPixelsPerThread = 128 * 1024;
// And when frames are paced (the camera's or the display's rate), so each
// thread must be woken: a wake-up and the spin after the frame cost more than
// a share of 128K pixels saves, and the preview window takes four threads.
constexpr std::int64_t kPixelsPerWokenThread = 384 * 1024;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void SoftwareRenderBackend::Part::clear(int height) {
  steps.clear();
  lowestRow = height;
  highRow = 0;
}

void SoftwareRenderBackend::Part::add(const Step& step, IntRect area) {
  steps.push_back(step);
  lowestRow = std::min(lowestRow, area.y);
  highRow = std::max(highRow, area.top());
}

bool SoftwareRenderBackend::Part::uses(const PostEffect& effect) const {
  return std::any_of(steps.begin(), steps.end(), [&](const Step& step) {
    const auto* pass = std::get_if<EffectStep>(&step);
    return pass && pass->effect == &effect;
  });
}

void SoftwareRenderBackend::beginFrame(Image& picture, int width, int height) {
  running_ = {};  // what a frame that failed half-way left running
  if (picture.width != width || picture.height != height) picture = Image(width, height);
  picture_ = &picture;
  recording_.clear(picture.height);
  started_.clear(picture.height);
  batchesUsed_ = 0;
}

void SoftwareRenderBackend::clear(IntRect area, Color color) {
  if (const IntRect inside = cut(area); !inside.empty()) recording_.add(ClearStep{inside, color}, inside);
}

void SoftwareRenderBackend::drawQuads(IntRect clip, std::span<const DrawQuad> quads) {
  if (batchesUsed_ == batches_.size()) batches_.emplace_back();
  QuadBatch& batch = batches_[batchesUsed_];
  if (rasterizer_.prepare(batch, *picture_, clip, quads)) {
    // A clear that an opaque quad paints over entirely (the camera picture over
    // its window's background) would be a pass over memory for nothing.
    std::vector<Step>& steps = recording_.steps;
    if (!steps.empty())
      if (const auto* cleared = std::get_if<ClearStep>(&steps.back()); cleared && batch.hidesAll(cleared->area))
        steps.pop_back();
    recording_.add(DrawStep{&batch}, batch.area());
    ++batchesUsed_;
  }
}

void SoftwareRenderBackend::applyPostEffect(IntRect area, PostEffect& effect) {
  const IntRect inside = cut(area);
  if (inside.empty()) return;
  // prepare() may change what the started part's pass of the same effect reads.
  if (started_.uses(effect)) running_.join();
  if (effect.prepare()) recording_.add(EffectStep{inside, &effect}, inside);
}

void SoftwareRenderBackend::flush() {
  // One part runs at a time; what comes while it runs waits for finishFrame.
  if (running_.joinable() || recording_.steps.empty()) return;
  std::swap(started_, recording_);
  recording_.clear(picture_->height);
  running_ = start(started_);
}

void SoftwareRenderBackend::finishFrame() {
  running_.join();
  start(recording_).join();
  recording_.steps.clear();
  started_.steps.clear();
  picture_ = nullptr;
}

ThreadPool::Batch SoftwareRenderBackend::start(const Part& part) {
  if (part.steps.empty() || !wellFormed(*picture_)) return {};
  // Only the rows the steps reach are handed out, and threads counted for their pixels: a
  // frame redrawn on some rows wakes the threads those need.
  const int rows = part.highRow - part.lowestRow;
  const std::int64_t pixels = std::int64_t{picture_->width} * rows;
  const std::int64_t perThread = threads_.batchesComeClose() ? kPixelsPerThread : kPixelsPerWokenThread;
  const int threads = static_cast<int>(std::clamp<std::int64_t>((pixels + perThread - 1) / perThread, 1,
                                                                (rows + BandLayout::kRows - 1) / BandLayout::kRows));
  const BandLayout bands(part.lowestRow, part.highRow, threads);
  return threads_.start(
      bands.count(), [this, &part, bands](int band) { runBand(part, bands.bandLow(band), bands.bandHigh(band)); },
      threads);
}

void SoftwareRenderBackend::runBand(const Part& part, int low, int high) const {
  Image& picture = *picture_;
  const auto rowsOf = [&](IntRect area) {
    const int bottom = std::max(low, area.y), top = std::min(high, area.top());
    return IntRect{area.x, bottom, area.width, top - bottom};
  };
  for (const Step& step : part.steps) {
    std::visit(Overloaded{
                   [&](const ClearStep& s) {
                     if (const IntRect rows = rowsOf(s.area); !rows.empty()) clearImage(picture, rows, s.color);
                   },
                   [&](const DrawStep& s) { s.batch->drawRows(picture, low, high); },
                   [&](const EffectStep& s) {
                     if (const IntRect rows = rowsOf(s.area); !rows.empty())
                       s.effect->applyToPixels(regionOf(picture, rows));
                   },
               },
               step);
  }
}

}  // namespace engine

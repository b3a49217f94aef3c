#include "engine/graphics/software_render_backend.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/thread_pool.h"
#include "engine/graphics/post_effect.h"
#include "engine/render/image_region.h"

namespace engine {

namespace {

// Rows per band: a band of a 1080-pixel screen is about 70 KB, so it stays in
// the cache from its clear to its grade, and a screen gives every thread
// several bands for balance.
constexpr int kBandRows = 16;
// About one thread per this many pixels: a small window's frame (a quarter of
// a phone screen) takes four threads and does not pay every worker's wake-up
// and spin; a phone screen takes them all.
constexpr std::int64_t kPixelsPerThread = 128 * 1024;

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
// Clang 14 does not deduce an aggregate's template arguments by itself.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

}  // namespace

void SoftwareRenderBackend::beginFrame(Image& picture, int width, int height) {
  if (picture.width != width || picture.height != height) picture = Image(width, height);
  picture_ = &picture;
  steps_.clear();
  batchesUsed_ = 0;
  lowestRow_ = picture.height;
  highRow_ = 0;
}

void SoftwareRenderBackend::touch(IntRect area) {
  lowestRow_ = std::min(lowestRow_, area.y);
  highRow_ = std::max(highRow_, area.top());
}

void SoftwareRenderBackend::clear(IntRect area, Color color) {
  if (const IntRect inside = cut(area); !inside.empty()) {
    steps_.push_back(ClearStep{inside, color});
    touch(inside);
  }
}

void SoftwareRenderBackend::drawQuads(IntRect clip, std::span<const DrawQuad> quads) {
  if (batchesUsed_ == batches_.size()) batches_.emplace_back();
  QuadBatch& batch = batches_[batchesUsed_];
  if (rasterizer_.prepare(batch, *picture_, clip, quads)) {
    // A clear that an opaque quad paints over entirely (the camera picture over
    // its window's background) would be a pass over memory for nothing.
    if (!steps_.empty())
      if (const auto* cleared = std::get_if<ClearStep>(&steps_.back()); cleared && batch.hidesAll(cleared->area))
        steps_.pop_back();
    steps_.push_back(DrawStep{batchesUsed_++});
    touch(batch.area());
  }
}

void SoftwareRenderBackend::applyPostEffect(IntRect area, PostEffect& effect) {
  if (const IntRect inside = cut(area); !inside.empty() && effect.prepare()) {
    steps_.push_back(EffectStep{inside, &effect});
    touch(inside);
  }
}

void SoftwareRenderBackend::finishFrame() {
  if (!steps_.empty() && wellFormed(*picture_)) {
    // Only the bands the steps reach are handed out, and threads counted for their pixels: a
    // frame redrawn on some rows wakes the threads those need.
    const int firstBand = lowestRow_ / kBandRows, endBand = (highRow_ + kBandRows - 1) / kBandRows;
    const int bands = endBand - firstBand;
    const std::int64_t pixels = std::int64_t{picture_->width} * (highRow_ - lowestRow_);
    const int threads =
        static_cast<int>(std::min<std::int64_t>(bands, (pixels + kPixelsPerThread - 1) / kPixelsPerThread));
    threads_.run(
        bands,
        [&](int band) {
          const int low = (firstBand + band) * kBandRows;
          runBand(low, std::min(picture_->height, low + kBandRows));
        },
        std::max(1, threads));
  }
  steps_.clear();
  picture_ = nullptr;
}

void SoftwareRenderBackend::runBand(int low, int high) const {
  Image& picture = *picture_;
  const auto rowsOf = [&](IntRect area) {
    const int bottom = std::max(low, area.y), top = std::min(high, area.top());
    return IntRect{area.x, bottom, area.width, top - bottom};
  };
  for (const Step& step : steps_) {
    std::visit(Overloaded{
                   [&](const ClearStep& s) {
                     if (const IntRect rows = rowsOf(s.area); !rows.empty()) clearImage(picture, rows, s.color);
                   },
                   [&](const DrawStep& s) { batches_[s.batch].drawRows(picture, low, high); },
                   [&](const EffectStep& s) {
                     if (const IntRect rows = rowsOf(s.area); !rows.empty())
                       s.effect->applyToPixels(regionOf(picture, rows));
                   },
               },
               step);
  }
}

}  // namespace engine

#include "engine/graphics/software_render_backend.h"

#include "engine/core/thread_pool.h"
#include "engine/graphics/post_effect.h"
#include "engine/render/image_region.h"

namespace engine {

void SoftwareRenderBackend::beginFrame(Image& picture, int width, int height) {
  if (picture.width != width || picture.height != height) picture = Image(width, height);
  picture_ = &picture;
}

void SoftwareRenderBackend::clear(IntRect area, Color color) {
  // A full-screen clear is a large share of a frame: spread it over the pool.
  const IntRect cut = area.intersected({0, 0, picture_->width, picture_->height});
  threads_.parallelFor(
      cut.height,
      [&](int begin, int end) { clearImage(*picture_, {cut.x, cut.y + begin, cut.width, end - begin}, color); }, 64);
}

void SoftwareRenderBackend::drawQuads(IntRect clip, std::span<const DrawQuad> quads) {
  rasterizer_.drawQuads(*picture_, clip, quads, threads_);
}

void SoftwareRenderBackend::applyPostEffect(IntRect area, PostEffect& effect) {
  effect.apply(regionOf(*picture_, area), threads_);
}

}  // namespace engine

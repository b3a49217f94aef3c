/*
 * Caches quad set-ups between frames and paints them row by row. prepare matches each quad with
 * the entry at the same place, rebuilds the entry if anything its set-up read has changed, and
 * lists the drawable places in order. drawRows and hidesAll only read that list, the entries and
 * the area, so prepare must come first and must not run alongside them.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>
#include <cstring>

#include "engine/assets/texture.h"
#include "engine/render/image_region.h"
#include "engine/render/row_painter.h"

namespace engine {

namespace {

// Compares raw bytes, so padding would count too; a false mismatch merely costs another set-up.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Bit for bit, so that a sign of zero or a NaN never passes for the same number.
bool sameQuad(const DrawQuad& a, const DrawQuad& b) {
  return sameBits(a.corners, b.corners) && sameBits(a.invW, b.invW) && sameBits(a.uv, b.uv) && a.texture == b.texture &&
         sameBits(a.tint, b.tint) && a.blend == b.blend && a.filter == b.filter;
}

}  // namespace

void QuadBatch::keep(Kept& kept, const DrawQuad& quad, IntRect area) {
  kept.quad = quad;
  if (quad.texture) {
    const Image& image = quad.texture->image();
    kept.textureWidth = image.width;
    kept.textureHeight = image.height;
    kept.textureWellFormed = wellFormed(image);
  }
  kept.setup = {};  // set-up fills only the fields its quad needs
  kept.result = raster::setUpQuad(quad, area, kept.setup);
}

bool QuadBatch::stillHolds(const Kept& kept, const DrawQuad& quad) {
  if (!sameQuad(kept.quad, quad)) return false;
  if (!quad.texture) return true;
  // The same texture object may hold other pixels now; its set-up reads only their size.
  const Image& image = quad.texture->image();
  return image.width == kept.textureWidth && image.height == kept.textureHeight &&
         wellFormed(image) == kept.textureWellFormed;
}

int QuadBatch::prepare(IntRect area, std::span<const DrawQuad> quads) {
  // Must be compared before area_ is overwritten, since a set-up holds rows and columns cut to its
  // area.
  const bool sameArea = area == area_;
  area_ = area;
  if (kept_.size() > quads.size()) kept_.resize(quads.size());
  ready_.clear();
  int refused = 0;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    // kept_ is never longer than quads here, so i reaches its size at most, and then one entry is
    // appended.
    if (i == kept_.size()) {
      keep(kept_.emplace_back(), quads[i], area);
    } else if (!sameArea || !stillHolds(kept_[i], quads[i])) {
      keep(kept_[i], quads[i], area);
    }
    switch (kept_[i].result) {
      case raster::SetupResult::Ready: ready_.push_back(i); break;
      case raster::SetupResult::Refused: ++refused; break;
      case raster::SetupResult::Invisible: break;
    }
  }
  return refused;
}

bool QuadBatch::hidesAll(IntRect area) const {
  // Looks for a single quad that covers the area; several that cover it together do not count, nor
  // does an alpha-blended one with full alpha.
  return std::any_of(ready_.begin(), ready_.end(), [&](std::size_t place) {
    const raster::QuadSetup& s = kept_[place].setup;
    return s.blend == BlendMode::Opaque && s.sameSpanOnEveryRow && s.rowBegin <= area.y && s.rowEnd >= area.top() &&
           s.rowSpan.begin <= area.x && s.rowSpan.end >= area.right();
  });
}

void QuadBatch::drawRows(Image& target, int rowLow, int rowHigh) const {
  const int bandLow = std::max(rowLow, area_.y), bandHigh = std::min(rowHigh, area_.top());
  for (std::size_t place : ready_) {
    const raster::QuadSetup& setup = kept_[place].setup;
    const int low = std::max(setup.rowBegin, bandLow), high = std::min(setup.rowEnd, bandHigh);
    for (int y = low; y < high; ++y) {
      const raster::Span span = raster::spanOnRow(setup, y, area_);
      // Screen rows count from the bottom, image rows from the top: with height 100, y = 0 paints
      // row 99.
      if (span.end > span.begin) raster::paintRow(setup, y, span, target.row(target.height - 1 - y));
    }
  }
}

}  // namespace engine

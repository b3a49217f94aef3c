#include "engine/render/quad_batch.h"

#include <algorithm>

#include "engine/render/row_painter.h"

namespace engine {

int QuadBatch::prepare(IntRect area, std::span<const DrawQuad> quads) {
  area_ = area;
  setups_.clear();
  int refused = 0;
  for (const DrawQuad& quad : quads) {
    raster::QuadSetup setup;
    switch (raster::setUpQuad(quad, area, setup)) {
      case raster::SetupResult::Ready: setups_.push_back(setup); break;
      case raster::SetupResult::Refused: ++refused; break;
      case raster::SetupResult::Invisible: break;
    }
  }
  return refused;
}

void QuadBatch::drawRows(Image& target, int rowLow, int rowHigh) const {
  const int bandLow = std::max(rowLow, area_.y), bandHigh = std::min(rowHigh, area_.top());
  for (const raster::QuadSetup& setup : setups_) {
    const int low = std::max(setup.rowBegin, bandLow), high = std::min(setup.rowEnd, bandHigh);
    for (int y = low; y < high; ++y) {
      const raster::Span span = raster::spanOnRow(setup, y, area_);
      if (span.end > span.begin) raster::paintRow(setup, y, span, target.row(target.height - 1 - y));
    }
  }
}

}  // namespace engine

#include "engine/render/texel_sources.h"

#include <algorithm>

#include "engine/render/span_ops.h"

namespace engine::raster {

namespace {
// Pixels per piece, each reading at most two columns per pixel.
constexpr int kPiecePixels = 256;
constexpr int kBlendedColumns = 2 * kPiecePixels + 2;
}  // namespace

void BilinearRowSource::fill(std::uint8_t* out, int count) {
  if (stepX > 2 * kOne || stepX < -2 * kOne) {
    // A strong reduction skips most columns: blending them all would not pay.
    for (int i = 0; i < count; ++i, tx += stepX)
      pixel::store(out + i * 4, sampleBetweenRows(texture, upper, lower, down, tx));
    return;
  }
  for (int done = 0; done < count; done += kPiecePixels) fillPiece(out + done * 4, std::min(kPiecePixels, count - done));
}

void BilinearRowSource::fillPiece(std::uint8_t* out, int count) {
  using namespace pixel;
  const std::int64_t end = tx + stepX * (count - 1);
  const std::int64_t first = std::min(tx, end) >> kFractionBits, last = (std::max(tx, end) >> kFractionBits) + 1;
  // Columns first..last blended down; those outside the texture repeat its edges.
  alignas(64) std::uint8_t blended[kBlendedColumns * 4];
  const int columns = static_cast<int>(last - first + 1);
  const std::int64_t inFirst = std::max<std::int64_t>(first, 0), inLast = std::min<std::int64_t>(last, texture.maxX);
  int inside = 0, beyond = 1;  // the blended columns [inside, beyond) came from the texture itself
  if (inFirst <= inLast) {
    inside = static_cast<int>(inFirst - first);
    beyond = static_cast<int>(inLast - first) + 1;
    lerpRows(blended + inside * 4, upper + inFirst * 4, lower + inFirst * 4, beyond - inside, down);
  } else {
    const int edge = first > texture.maxX ? texture.maxX : 0;
    lerpRows(blended, upper + edge * 4, lower + edge * 4, 1, down);
  }
  for (int c = 0; c < inside; ++c) std::copy_n(blended + inside * 4, 4, blended + c * 4);
  for (int c = beyond; c < columns; ++c) std::copy_n(blended + (beyond - 1) * 4, 4, blended + c * 4);

  for (int i = 0; i < count; ++i, tx += stepX) {
    const std::uint8_t* pair = blended + ((tx >> kFractionBits) - first) * 4;
    store(out + i * 4, narrow(lerpLanes(widen(load(pair)), widen(load(pair + 4)), weightOf(tx))));
  }
}

}  // namespace engine::raster

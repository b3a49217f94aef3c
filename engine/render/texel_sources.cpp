#include "engine/render/texel_sources.h"

#include <algorithm>

#include "engine/render/sample_ops.h"
#include "engine/render/span_ops.h"

namespace engine::raster {

namespace {
// Pixels per piece of bilinear samples, each reading at most two columns.
constexpr int kBilinearPiece = 1024;
constexpr int kBlendedColumns = 2 * kBilinearPiece + 2;
// Pixels per piece of nearest samples, and their longest step counted in 32
// bits: a piece's positions, relative to its first column, stay below 2^30.
constexpr int kNearestPiece = 256;
constexpr std::int64_t kLongestNearestStep = 64 * kOne;
}  // namespace

void BilinearRowSource::fill(std::uint8_t* out, int count) {
  if (stepX > 2 * kOne || stepX < -2 * kOne) {
    // A strong reduction skips most columns: blending them all would not pay,
    // so each pixel blends its own four texels (with gathers away from the edges).
    AffineSource<true> along{texture, tx, ty, stepX, 0};
    along.fill(out, count);
    tx = along.tx;
    return;
  }
  for (int done = 0; done < count; done += kBilinearPiece)
    fillPiece(out + done * 4, std::min(kBilinearPiece, count - done));
}

void BilinearRowSource::fillPiece(std::uint8_t* out, int count) {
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
    // Rows further down will soon need the texture row under these two:
    // fetching it now hides the cache miss it would cost them.
    if (const std::ptrdiff_t below = lower - texture.pixels + texture.stride;
        below < texture.stride * (texture.maxY + 1))
      for (std::int64_t byte = inFirst * 4; byte <= inLast * 4; byte += 64)
        __builtin_prefetch(texture.pixels + below + byte);
    lerpRows(blended + inside * 4, upper + inFirst * 4, lower + inFirst * 4, beyond - inside, down);
  } else {
    const int edge = first > texture.maxX ? texture.maxX : 0;
    lerpRows(blended, upper + edge * 4, lower + edge * 4, 1, down);
  }
  for (int c = 0; c < inside; ++c) std::copy_n(blended + inside * 4, 4, blended + c * 4);
  for (int c = beyond; c < columns; ++c) std::copy_n(blended + (beyond - 1) * 4, 4, blended + c * 4);

  // Relative to the first column, a piece's positions fit 32 bits.
  lerpAcross(out, blended, columns, static_cast<std::int32_t>(tx - (first << kFractionBits)),
             static_cast<std::int32_t>(stepX), count);
  tx += stepX * count;
}

void NearestRowSource::fill(std::uint8_t* out, int count) {
  const bool countable = stepX <= kLongestNearestStep && stepX >= -kLongestNearestStep;
  for (int done = 0; done < count; done += kNearestPiece) {
    const int n = std::min(kNearestPiece, count - done);
    const std::int64_t start = tx + kHalf, end = start + stepX * (n - 1);
    const std::int64_t first = std::min(start, end) >> kFractionBits, last = std::max(start, end) >> kFractionBits;
    if (countable && first >= 0 && last <= texture.maxX) {
      pickAcross(out + done * 4, row + first * 4, static_cast<std::int32_t>(start - (first << kFractionBits)),
                 static_cast<std::int32_t>(stepX), n);
      tx += stepX * n;
    } else {
      // Past an edge the columns clamp, one by one.
      for (int i = 0; i < n; ++i) pixel::store(out + (done + i) * 4, next());
    }
  }
}

template <bool Bilinear>
void AffineSource<Bilinear>::fill(std::uint8_t* out, int count) {
  const bool countable = stepX <= kLongestNearestStep && stepX >= -kLongestNearestStep &&
                         stepY <= kLongestNearestStep && stepY >= -kLongestNearestStep;
  // Bilinear reads the next column and row too, so the last ones would clamp.
  const std::int64_t lastColumn = Bilinear ? texture.maxX - 1 : texture.maxX;
  const std::int64_t lastRow = Bilinear ? texture.maxY - 1 : texture.maxY;
  const std::int64_t offset = Bilinear ? 0 : kHalf;  // nearest picks the texel whose centre is closest
  for (int done = 0; done < count; done += kNearestPiece) {
    const int n = std::min(kNearestPiece, count - done);
    const std::int64_t x = tx + offset, y = ty + offset, endX = x + stepX * (n - 1), endY = y + stepY * (n - 1);
    const std::int64_t left = std::min(x, endX) >> kFractionBits, right = std::max(x, endX) >> kFractionBits;
    const std::int64_t top = std::min(y, endY) >> kFractionBits, bottom = std::max(y, endY) >> kFractionBits;
    // Texel indices from the piece's corner must fit 32 bits too.
    const bool inside = left >= 0 && top >= 0 && right <= lastColumn && bottom <= lastRow &&
                        (bottom - top + 2) * (std::int64_t{texture.maxX} + 1) < (std::int64_t{1} << 31);
    if (!countable || !inside) {
      for (int i = 0; i < n; ++i) pixel::store(out + (done + i) * 4, next());
      continue;
    }
    const std::uint8_t* corner = texture.row(static_cast<int>(top)) + left * 4;
    const auto relativeX = static_cast<std::int32_t>(x - (left << kFractionBits));
    const auto relativeY = static_cast<std::int32_t>(y - (top << kFractionBits));
    (Bilinear ? lerpAlong : pickAlong)(out + done * 4, corner, texture.stride, relativeX, relativeY,
                                       static_cast<std::int32_t>(stepX), static_cast<std::int32_t>(stepY), n);
    tx += stepX * n;
    ty += stepY * n;
  }
}

template void AffineSource<true>::fill(std::uint8_t* out, int count);
template void AffineSource<false>::fill(std::uint8_t* out, int count);

}  // namespace engine::raster

#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/image.h"
#include "engine/render/pixel_ops.h"
#include "engine/render/sample_ops.h"

// Where the colour of each pixel of a row comes from. Each source hands out
// one packed RGBA word per call to next(), left to right, or writes a whole
// run at once with fill(). Texel coordinates
// are 48.16 fixed point, (0, 0) at the centre of the top-left texel; edges
// clamp.
namespace engine::raster {

constexpr int kFractionBits = 16;
constexpr std::int64_t kOne = std::int64_t{1} << kFractionBits;
constexpr std::int64_t kHalf = kOne / 2;

struct TextureView {
  const std::uint8_t* pixels;
  std::ptrdiff_t stride;
  int maxX, maxY;

  explicit TextureView(const Image& image)
      : pixels(image.rgba.data()),
        stride(std::ptrdiff_t{image.width} * 4),
        maxX(image.width - 1),
        maxY(image.height - 1) {}
  const std::uint8_t* row(int y) const { return pixels + y * stride; }
  int column(std::int64_t fixed) const {
    return static_cast<int>(std::clamp<std::int64_t>(fixed >> kFractionBits, 0, maxX));
  }
  int line(std::int64_t fixed) const {
    return static_cast<int>(std::clamp<std::int64_t>(fixed >> kFractionBits, 0, maxY));
  }
};

inline std::uint32_t weightOf(std::int64_t fixed) { return static_cast<std::uint32_t>(fixed >> 8) & 0xFFu; }

[[gnu::always_inline]] inline std::uint32_t sampleNearest(const TextureView& t, std::int64_t tx, std::int64_t ty) {
  return pixel::load(t.row(t.line(ty + kHalf)) + t.column(tx + kHalf) * 4);
}

// Bilinear from two rows already chosen, with the vertical weight: down the
// columns first, then across (every bilinear path rounds in this order).
[[gnu::always_inline]] inline std::uint32_t sampleBetweenRows(const TextureView& t, const std::uint8_t* upper,
                                                              const std::uint8_t* lower, std::uint32_t down,
                                                              std::int64_t tx) {
  using namespace pixel;
  const int left = t.column(tx) * 4, right = t.column(tx + kOne) * 4;
  const std::uint64_t l = lerpLanes(widen(load(upper + left)), widen(load(lower + left)), down);
  const std::uint64_t r = lerpLanes(widen(load(upper + right)), widen(load(lower + right)), down);
  return narrow(lerpLanes(l, r, weightOf(tx)));
}

[[gnu::always_inline]] inline std::uint32_t sampleBilinear(const TextureView& t, std::int64_t tx, std::int64_t ty) {
  return sampleBetweenRows(t, t.row(t.line(ty)), t.row(t.line(ty + kOne)), weightOf(ty), tx);
}

// Texels right to left, one per pixel: a picture mirrored at its own size.
struct MirroredRun {
  const std::uint8_t* at;  // the texel of the first pixel
  void fill(std::uint8_t* out, int count) {
    mirrorAcross(out, at, count);
    at -= std::ptrdiff_t{count} * 4;
  }
};

// Any affine mapping: both texel coordinates step along the row.
template <bool Bilinear>
struct AffineSource {
  TextureView texture;
  std::int64_t tx, ty, stepX, stepY;
  [[gnu::always_inline]] std::uint32_t next() {
    const std::uint32_t v = Bilinear ? sampleBilinear(texture, tx, ty) : sampleNearest(texture, tx, ty);
    tx += stepX;
    ty += stepY;
    return v;
  }
  // Writes `count` pixels to `out`, the same as next() would: with SIMD where
  // a piece of the row stays clear of the clamped edges, else one by one.
  void fill(std::uint8_t* out, int count);
};

// An affine mapping along one texture row, nearest texel.
struct NearestRowSource {
  TextureView texture;
  const std::uint8_t* row;
  std::int64_t tx, stepX;

  NearestRowSource(TextureView t, std::int64_t ty, std::int64_t x, std::int64_t step)
      : texture(t), row(t.row(t.line(ty + kHalf))), tx(x), stepX(step) {}
  [[gnu::always_inline]] std::uint32_t next() {
    const std::uint32_t v = pixel::load(row + texture.column(tx + kHalf) * 4);
    tx += stepX;
    return v;
  }
  // Writes `count` pixels to `out`.
  void fill(std::uint8_t* out, int count);
};

// An affine mapping between two texture rows (an upright scaled picture):
// the rows are blended once for the columns a run needs, then across.
struct BilinearRowSource {
  TextureView texture;
  const std::uint8_t* upper;
  const std::uint8_t* lower;
  std::uint32_t down;
  std::int64_t ty, tx, stepX;

  BilinearRowSource(TextureView t, std::int64_t y, std::int64_t x, std::int64_t step)
      : texture(t),
        upper(t.row(t.line(y))),
        lower(t.row(t.line(y + kOne))),
        down(weightOf(y)),
        ty(y),
        tx(x),
        stepX(step) {}
  // Writes `count` pixels to `out`.
  void fill(std::uint8_t* out, int count);

 private:
  void fillPiece(std::uint8_t* out, int count);
};

// A projected mapping: texel coordinates are divided by 1/w at every pixel.
template <bool Bilinear>
struct PerspectiveSource {
  TextureView texture;
  double px, py, pw;  // texel x * 1/w, texel y * 1/w, 1/w at the current pixel
  double stepX, stepY, stepW;
  std::int64_t limit;

  [[gnu::always_inline]] std::uint32_t next() {
    const double w = std::max(pw, 1e-12);
    const auto tx = static_cast<std::int64_t>(std::clamp(px / w * kOne, -double(limit), double(limit)));
    const auto ty = static_cast<std::int64_t>(std::clamp(py / w * kOne, -double(limit), double(limit)));
    px += stepX;
    py += stepY;
    pw += stepW;
    return Bilinear ? sampleBilinear(texture, tx, ty) : sampleNearest(texture, tx, ty);
  }
};

}  // namespace engine::raster

/*
 * Paints one horizontal run of a quad's pixels into a target row of 4-byte pixels. paintRow
 * evaluates positions at pixel centres and sends the run to a solid, affine or perspective
 * painter. The textured painters wrap the texture in a source object, which paintFrom drains chunk
 * by chunk through a stack buffer into combineSpan. Sources carry their own position, so chunks
 * must be fetched in order from left to right. Rows matching the texture 1:1 can skip the sampling
 * sources.
 */
#include "engine/render/row_painter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/span_ops.h"
#include "engine/render/texel_sources.h"

namespace engine::raster {

namespace {

// Texel coordinates beyond this are clamped anyway; keeping them small keeps
// the fixed-point stepping of a whole row far from overflow.
constexpr double kCoordinateLimit = double(1 << 24);
// Pixels fetched at a time before they are tinted and blended together.
constexpr int kChunk = 256;

// The clamp comes before the scaling, so llround never gets a finite value too large for 64 bits.
std::int64_t toFixed(double texels) {
  return std::llround(std::clamp(texels, -kCoordinateLimit, kCoordinateLimit) * double(kOne));
}

// Chosen at compile time: a source with a bulk fill() gets the whole run, others yield one pixel
// per next(). Taking the source by reference keeps its progress between chunks.
template <class Source>
void fillFrom(Source& source, std::uint8_t* out, int count) {
  if constexpr (requires { source.fill(out, count); })
    source.fill(out, count);
  else
    for (int i = 0; i < count; ++i) pixel::store(out + std::ptrdiff_t{i} * 4, source.next());
}

// Fetches the colours chunk by chunk, then tints and blends each chunk at
// once; untinted opaque colours go straight to the target.
template <class Source>
void paintFrom(const QuadSetup& setup, std::uint8_t* out, int count, Source source) {
  if (setup.blend == BlendMode::Opaque && setup.color == 0xFFFFFFFFu) return fillFrom(source, out, count);
  alignas(64) std::uint8_t colors[kChunk * 4];
  for (int done = 0; done < count; done += kChunk) {
    // A run of 600 pixels goes through as 256, 256 and 88.
    const int n = std::min(kChunk, count - done);
    fillFrom(source, colors, n);
    combineSpan(out + std::ptrdiff_t{done} * 4, colors, n, setup.color, setup.blend);
  }
}

// Pixels and texels line up 1:1 along the row (the camera picture, UI and
// text at their own size): use the texels as they are.
bool paintTexelRun(const QuadSetup& setup, const TextureView& texture, std::int64_t tx, std::int64_t ty,
                   std::int64_t stepX, std::uint8_t* out, int count) {
  const bool bilinear = setup.filter == SampleFilter::Bilinear;
  // A bilinear sample between texels needs real blending; returning false before anything is drawn
  // leaves the row to the caller.
  if (bilinear && (weightOf(tx) != 0 || weightOf(ty) != 0)) return false;
  // Nearest adds half a texel so that the shift rounds: 2.6 becomes 3.1 and picks texel 3.
  const std::int64_t at = (bilinear ? tx : tx + kHalf) >> kFractionBits;
  const int direction = stepX > 0 ? 1 : -1;
  const std::int64_t last = at + std::int64_t{direction} * (count - 1);
  // The columns run evenly between both ends, so checking these two covers the run. Nothing clamps
  // columns after this.
  if (std::min(at, last) < 0 || std::max(at, last) > texture.maxX) return false;

  const std::uint8_t* first = texture.row(texture.line(bilinear ? ty : ty + kHalf)) + at * 4;
  if (direction > 0)
    combineSpan(out, first, count, setup.color, setup.blend);
  else
    paintFrom(setup, out, count, MirroredRun{first});
  return true;
}

// (x, y) is the centre of the first pixel; later pixels are reached by adding the fixed-point
// steps.
template <bool Bilinear>
void paintAffine(const QuadSetup& setup, const TextureView& texture, double x, double y, std::uint8_t* out, int count) {
  const std::int64_t tx = toFixed(setup.texelX.at(x, y)), ty = toFixed(setup.texelY.at(x, y));
  const std::int64_t stepX = toFixed(setup.texelX.dx), stepY = toFixed(setup.texelY.dx);
  // With a vertical step the samples leave their texture row, which the row sources below cannot
  // follow.
  if (stepY != 0) return paintFrom(setup, out, count, AffineSource<Bilinear>{texture, tx, ty, stepX, stepY});
  if ((stepX == kOne || stepX == -kOne) && paintTexelRun(setup, texture, tx, ty, stepX, out, count)) return;
  if constexpr (Bilinear)
    paintFrom(setup, out, count, BilinearRowSource(texture, ty, tx, stepX));
  else
    paintFrom(setup, out, count, NearestRowSource(texture, ty, tx, stepX));
}

template <bool Bilinear>
void paintPerspective(const QuadSetup& setup, const TextureView& texture, double x, double y, std::uint8_t* out,
                      int count) {
  // The same bound as in toFixed, here already in fixed-point units.
  const auto limit = static_cast<std::int64_t>(kCoordinateLimit) * kOne;
  paintFrom(setup, out, count,
            PerspectiveSource<Bilinear>{texture, setup.texelX.at(x, y), setup.texelY.at(x, y), setup.weight.at(x, y),
                                        setup.texelX.dx, setup.texelY.dx, setup.weight.dx, limit});
}

void paintSolid(const QuadSetup& setup, std::uint8_t* out, int count) {
  if (setup.blend == BlendMode::Opaque) {
    for (int i = 0; i < count; ++i) pixel::store(out + i * 4, setup.color);
    return;
  }
  if (setup.blend == BlendMode::Alpha) return fillOver(out, count, setup.color);
  // The tint is the colour: blend it in untinted.
  alignas(64) std::uint8_t colors[kChunk * 4];
  // No chunk is longer than this prefix, so one filled buffer serves them all.
  for (int i = 0; i < std::min(kChunk, count); ++i) pixel::store(colors + i * 4, setup.color);
  for (int done = 0; done < count; done += kChunk)
    combineSpan(out + std::ptrdiff_t{done} * 4, colors, std::min(kChunk, count - done), 0xFFFFFFFFu, setup.blend);
}

}  // namespace

// `span` is half-open and is not clipped here, so it must already lie within the row; an empty or
// reversed one draws nothing.
void paintRow(const QuadSetup& setup, int y, Span span, std::uint8_t* row) {
  const int count = span.end - span.begin;
  if (count <= 0) return;
  std::uint8_t* out = row + std::ptrdiff_t{span.begin} * 4;
  // Solid quads leave before setup.texture is dereferenced, so only textured ones need it.
  if (setup.sampling == Sampling::Solid) return paintSolid(setup, out, count);

  const TextureView texture(*setup.texture);
  const double x = span.begin + 0.5, centreY = y + 0.5;
  const bool bilinear = setup.filter == SampleFilter::Bilinear;
  if (setup.sampling == Sampling::Affine)
    return bilinear ? paintAffine<true>(setup, texture, x, centreY, out, count)
                    : paintAffine<false>(setup, texture, x, centreY, out, count);
  return bilinear ? paintPerspective<true>(setup, texture, x, centreY, out, count)
                  : paintPerspective<false>(setup, texture, x, centreY, out, count);
}

}  // namespace engine::raster

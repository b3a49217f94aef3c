// Compiled once per SIMD target by Highway; the exported entry points pick the
// best target at run time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "engine/assets/rgba_rows.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "engine/assets/rgba_rows.h"

HWY_BEFORE_NAMESPACE();
namespace engine::rgba_rows::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

bool AllOpaque(const std::uint8_t* rgba, std::size_t pixels) {
  const hn::ScalableTag<std::uint8_t> d;
  const std::size_t lanes = hn::Lanes(d);
  auto alphas = hn::Set(d, 0xFF);  // the AND of every alpha seen
  std::size_t i = 0;
  // Whole vectors only, so no load passes the end of the row; the pixels left over are checked
  // singly below.
  for (; i + lanes <= pixels; i += lanes) {
    hn::Vec<decltype(d)> r, g, b, a;
    hn::LoadInterleaved4(d, rgba + i * 4, r, g, b, a);
    alphas = hn::And(alphas, a);
  }
  // An alpha of 254 clears a bit in its lane for good (0xFF & 0xFE = 0xFE), so one test after the
  // loop covers every vector and the loop needs no branch on the pixels. With no vectors read,
  // alphas is still all ones and passes.
  if (!hn::AllTrue(d, hn::Eq(alphas, hn::Set(d, 0xFF)))) return false;
  for (; i < pixels; ++i)
    if (rgba[i * 4 + 3] != 255) return false;
  return true;
}

void PackRgb(const std::uint8_t* rgba, std::size_t pixels, std::uint8_t* rgb) {
  const hn::ScalableTag<std::uint8_t> d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  // With 16 lanes and 100 pixels this loop packs 96 and the byte loop the last 4, so `rgb` needs
  // room for exactly pixels * 3 bytes.
  for (; i + lanes <= pixels; i += lanes) {
    hn::Vec<decltype(d)> r, g, b, a;
    hn::LoadInterleaved4(d, rgba + i * 4, r, g, b, a);
    hn::StoreInterleaved3(r, g, b, d, rgb + i * 3);
  }
  for (; i < pixels; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
}

}  // namespace engine::rgba_rows::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace engine {

namespace rgba_rows {
// The tables of per-target functions that HWY_DYNAMIC_DISPATCH picks from; HWY_ONCE keeps them
// from being defined again on each pass over the file.
HWY_EXPORT(AllOpaque);
HWY_EXPORT(PackRgb);
}  // namespace rgba_rows

bool allOpaque(const std::uint8_t* rgba, std::size_t pixels) {
  return HWY_DYNAMIC_DISPATCH(rgba_rows::AllOpaque)(rgba, pixels);
}

void packRgb(const std::uint8_t* rgba, std::size_t pixels, std::uint8_t* rgb) {
  HWY_DYNAMIC_DISPATCH(rgba_rows::PackRgb)(rgba, pixels, rgb);
}

}  // namespace engine
#endif

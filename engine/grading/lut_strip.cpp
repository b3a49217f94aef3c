/*
 * Converts between a 3D table of colours and a flat 8-bit picture that holds one pixel per table
 * entry. Both directions take their pixel places from StripLayout, so a table written and read
 * back keeps its entries in place, with values rounded to steps of 1/255. Writing makes the
 * side-by-side form; reading settles the form from the picture's dimensions, and checks those
 * before it touches a pixel.
 */
#include "engine/grading/lut_strip.h"

#include <cmath>
#include <string>

namespace engine {

namespace {

// NaN fails the first comparison and becomes 0. Values outside 0..1 are clamped, and 0.5 gives
// 127.5, which rounds to 128.
std::uint8_t toByte(float v) { return v > 0 ? (v < 1 ? std::uint8_t(std::lround(v * 255)) : 255) : 0; }

// Where entry (r, g, b) sits in a strip of `n` points laid out side by side or stacked.
struct StripLayout {
  int n;
  bool stacked;
  int x(int r, int b) const { return stacked ? r : b * n + r; }
  // Rows count against green: with 32 points, green 31 is row 0 of its slice and green 0 is row
  // 31.
  int y(int g, int b) const { return (stacked ? b * n : 0) + n - 1 - g; }
};

}  // namespace

Image lutToStrip(const Lut3D& lut) {
  if (!lut.hasUnitDomain()) return lutToStrip(resampledToUnitDomain(lut));
  const int n = lut.size();
  const StripLayout layout{n, false};
  Image strip(n * n, n);
  for (int b = 0; b < n; ++b)
    for (int g = 0; g < n; ++g)
      for (int r = 0; r < n; ++r) {
        const Vec3& v = lut.at(r, g, b);
        std::uint8_t* p = strip.pixel(layout.x(r, b), layout.y(g, b));
        p[0] = toByte(v.x), p[1] = toByte(v.y), p[2] = toByte(v.z), p[3] = 255;
      }
  return strip;
}

std::optional<Lut3D> lutFromStrip(const Image& strip, std::string_view name, Log& log) {
  const auto refuse = [&](const std::string& why) {
    log.warning("LUT " + std::string(name) + " refused: " + why);
    return std::nullopt;
  };
  const int w = strip.width, h = strip.height;
  if (w <= 0 || h <= 0 || strip.rgba.size() != std::size_t(w) * h * 4) return refuse("not a whole picture");
  // Multiplied as size_t, so that a large side does not overflow int.
  const bool sideBySide = std::size_t(w) == std::size_t(h) * h, stacked = std::size_t(h) == std::size_t(w) * w;
  if (!sideBySide && !stacked)
    return refuse(std::to_string(w) + "x" + std::to_string(h) + " is neither N*N x N nor N x N*N");
  const int n = sideBySide ? h : w;
  if (n < Lut3D::kMinSize || n > Lut3D::kMaxSize)
    return refuse(std::to_string(n) + " points is out of range " + std::to_string(Lut3D::kMinSize) + ".." +
                  std::to_string(Lut3D::kMaxSize));
  const StripLayout layout{n, !sideBySide};
  Lut3D lut(n);
  for (int b = 0; b < n; ++b)
    for (int g = 0; g < n; ++g)
      for (int r = 0; r < n; ++r) {
        const std::uint8_t* p = strip.pixel(layout.x(r, b), layout.y(g, b));
        lut.at(r, g, b) = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f};
      }
  return lut;
}

}  // namespace engine

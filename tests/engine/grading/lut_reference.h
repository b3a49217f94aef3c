/*
 * Supplies tables and expected colours to the grading tests. One function fills a table for a size
 * and a look; the other finds the grid cell of an 8-bit colour, orders its three fractions and
 * blends four of the cell's eight corners. Neither keeps state between calls, so they can be
 * called in any order.
 */
#pragma once
// Test helpers: LUTs to grade with and an independent double-precision
// tetrahedral reference written the textbook way (six cases).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "engine/grading/lut3d.h"

namespace engine::testing {

enum class Look { Identity, Film, Noise };

// Film: a smooth non-separable look; Noise: every entry random, the harshest
// case for weights and corner choice.
inline Lut3D makeLut(int size, Look look) {
  Lut3D lut(size);
  // Seeding with the size makes a table repeat from call to call, so separate tests can rebuild
  // the same one.
  std::mt19937 random(size);
  std::uniform_real_distribution<float> unit(0, 1);
  // Each entry starts as its own grid coordinates. Film computes from them and Identity leaves
  // them alone.
  for (Vec3& v : lut.entries()) {
    if (look == Look::Film) {
      const float luma = 0.3f * v.x + 0.6f * v.y + 0.1f * v.z;
      v = {std::clamp(luma + 1.3f * (v.x - luma) + 0.05f * v.z * v.z, 0.0f, 1.0f),
           std::clamp(v.y * v.y * (3 - 2 * v.y), 0.0f, 1.0f), std::clamp(0.1f + 0.8f * std::sqrt(v.z), 0.0f, 1.0f)};
    } else if (look == Look::Noise) {
      // A braced list is evaluated left to right, so the draws go to x, y and z in a fixed order.
      v = {unit(random), unit(random), unit(random)};
    }
  }
  return lut;
}

// The table's colour for 8-bit input, per channel in [0, 255] before rounding.
inline std::array<double, 3> referenceGrade(const Lut3D& lut, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  const int n = lut.size();
  const double low[3] = {lut.domainMin.x, lut.domainMin.y, lut.domainMin.z};
  const double high[3] = {lut.domainMax.x, lut.domainMax.y, lut.domainMax.z};
  const double input[3] = {r / 255.0, g / 255.0, b / 255.0};
  int cell[3];
  double f[3];
  for (int c = 0; c < 3; ++c) {
    const double x = std::clamp((input[c] - low[c]) / (high[c] - low[c]), 0.0, 1.0) * (n - 1);
    // The cap keeps corner + 1 inside the table. With n = 17, full input gives x = 16, so the cell
    // is 15 and the fraction 1.
    cell[c] = std::min(static_cast<int>(std::floor(x)), n - 2);
    f[c] = x - cell[c];
  }
  auto corner = [&](int dr, int dg, int db) {
    const Vec3& v = lut.at(cell[0] + dr, cell[1] + dg, cell[2] + db);
    return std::array<double, 3>{v.x, v.y, v.z};
  };
  const auto c000 = corner(0, 0, 0), c111 = corner(1, 1, 1);
  const double fr = f[0], fg = f[1], fb = f[2];
  std::array<double, 3> a, b1;  // the two middle corners
  // The weights are the gaps between the sorted fractions and add up to 1. Fractions 0.9, 0.5 and
  // 0.2 give 0.1, 0.4, 0.3 and 0.2. On a tie the corner that differs between two cases has weight
  // 0, so either case gives the same colour.
  double w0, w1, w2, w3;
  if (fr >= fg && fg >= fb)
    a = corner(1, 0, 0), b1 = corner(1, 1, 0), w0 = 1 - fr, w1 = fr - fg, w2 = fg - fb, w3 = fb;
  else if (fr >= fb && fb >= fg)
    a = corner(1, 0, 0), b1 = corner(1, 0, 1), w0 = 1 - fr, w1 = fr - fb, w2 = fb - fg, w3 = fg;
  else if (fb >= fr && fr >= fg)
    a = corner(0, 0, 1), b1 = corner(1, 0, 1), w0 = 1 - fb, w1 = fb - fr, w2 = fr - fg, w3 = fg;
  else if (fg >= fr && fr >= fb)
    a = corner(0, 1, 0), b1 = corner(1, 1, 0), w0 = 1 - fg, w1 = fg - fr, w2 = fr - fb, w3 = fb;
  else if (fg >= fb && fb >= fr)
    a = corner(0, 1, 0), b1 = corner(0, 1, 1), w0 = 1 - fg, w1 = fg - fb, w2 = fb - fr, w3 = fr;
  else
    a = corner(0, 0, 1), b1 = corner(0, 1, 1), w0 = 1 - fb, w1 = fb - fg, w2 = fg - fr, w3 = fr;
  std::array<double, 3> out;
  for (int c = 0; c < 3; ++c) out[c] = 255 * (w0 * c000[c] + w1 * a[c] + w2 * b1[c] + w3 * c111[c]);
  return out;
}

}  // namespace engine::testing

#pragma once
#include <cstdint>

#include "engine/core/image.h"
#include "engine/render/draw_quad.h"
#include "engine/render/int_rect.h"

// A DrawQuad turned into what the row loops need: its edges, the rows it
// covers and planes for the texture coordinates. Screen positions are pixel
// centres at (x + 0.5, y + 0.5), origin bottom left.
namespace engine::raster {

// A value that is affine over the screen, given at one point (x, y) with its
// rates of change along x and y.
struct Plane {
  double x = 0, y = 0, value = 0;
  double dx = 0, dy = 0;
  double at(double px, double py) const { return value + dx * (px - x) + dy * (py - y); }
};

// A non-horizontal edge, stored lower end first so that two quads sharing an
// edge compute the same crossings whichever way they wind.
struct Edge {
  double x0 = 0, y0 = 0, y1 = 0, slope = 0;  // slope: dx per dy
};

enum class Sampling { Solid, Affine, Perspective };

struct Span {
  int begin = 0, end = 0;  // pixel columns whose centres lie inside
};

struct QuadSetup {
  Edge edges[4];
  int edgeCount = 0;
  int rowBegin = 0, rowEnd = 0;  // covered screen rows, already cut to the drawing area
  Sampling sampling = Sampling::Solid;
  const Image* texture = nullptr;
  // Texel coordinates, (0, 0) at the centre of the top-left texel, x right and
  // y down; when perspective, both are multiplied by `weight` (1/w).
  Plane texelX, texelY, weight;
  std::uint32_t color = 0;  // the tint, packed
  BlendMode blend = BlendMode::Alpha;
  SampleFilter filter = SampleFilter::Bilinear;
  // An upright rectangle covers the same columns on every row it covers.
  bool sameSpanOnEveryRow = false;
  Span rowSpan;
};

enum class SetupResult { Ready, Invisible, Refused };

// Screen rows [begin, end); empty when begin >= end.
struct RowRange {
  int begin = 0, end = 0;
};

// The rows whose centres lie between the quad's lowest and highest corner,
// cut to the rows of `area`: every row it may cover. All of them when a
// corner is not a finite number.
RowRange rowsOfQuad(const DrawQuad& quad, IntRect area);

// Refused: non-finite numbers, 1/w not positive, an empty texture.
// Invisible: nothing of it lands inside `area`.
SetupResult setUpQuad(const DrawQuad& quad, IntRect area, QuadSetup& setup);

// The quad's pixels on screen row y (one it covers), cut to the columns of
// `area`.
Span spanOnRow(const QuadSetup& setup, int y, IntRect area);

}  // namespace engine::raster

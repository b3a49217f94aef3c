/*
 * Converts a four-cornered quad into the edges, row range and texture planes that row painting
 * reads. setUpQuad rejects unusable or invisible quads first, so the later steps can divide
 * without checks. spanOnRow then intersects the edges with one row's centre line to find the
 * columns. It fills only some fields and never resets the upright-rectangle flag, so each call
 * needs a freshly initialised QuadSetup.
 */
#include "engine/render/quad_setup.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/texture.h"
#include "engine/render/image_region.h"
#include "engine/render/pixel_ops.h"

namespace engine::raster {

namespace {

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool usable(const DrawQuad& quad) {
  for (int i = 0; i < 4; ++i) {
    if (!finite(quad.corners[i]) || !finite(quad.uv[i])) return false;
    if (!std::isfinite(quad.invW[i]) || quad.invW[i] <= 0) return false;
  }
  if (quad.texture && !wellFormed(quad.texture->image())) return false;
  return std::isfinite(quad.tint.r) && std::isfinite(quad.tint.g) && std::isfinite(quad.tint.b) &&
         std::isfinite(quad.tint.a);
}

// Twice the signed area of the triangle of corners a, b, c.
double crossOf(const DrawQuad& quad, int a, int b, int c) {
  // Corners are widened to double before subtracting, to keep small differences between large
  // coordinates. The result is positive when a, b, c run counter-clockwise with y up.
  const Vec2 p = quad.corners[a], q = quad.corners[b], r = quad.corners[c];
  return (double(q.x) - p.x) * (double(r.y) - p.y) - (double(r.x) - p.x) * (double(q.y) - p.y);
}

// The plane through three corners with the given values.
Plane planeThrough(const DrawQuad& quad, const int (&corner)[3], const double (&value)[3]) {
  const Vec2 p = quad.corners[corner[0]], q = quad.corners[corner[1]], r = quad.corners[corner[2]];
  const double qx = double(q.x) - p.x, qy = double(q.y) - p.y;
  const double rx = double(r.x) - p.x, ry = double(r.y) - p.y;
  // Not zero, because setUpSampling passes the largest of the four triangles and setUpQuad has
  // already dropped quads where even that one is degenerate.
  const double det = qx * ry - rx * qy;
  const double dq = value[1] - value[0], dr = value[2] - value[0];
  // Solves for the two rates by Cramer's rule. Corners (0, 0), (10, 0), (0, 5) with values 0, 20,
  // 5 give det 50, dx = 100 / 50 = 2 and dy = 50 / 50 = 1.
  return {p.x, p.y, value[0], (dq * ry - dr * qy) / det, (dr * qx - dq * rx) / det};
}

void setUpEdges(const DrawQuad& quad, QuadSetup& setup) {
  setup.edgeCount = 0;
  for (int i = 0; i < 4; ++i) {
    Vec2 a = quad.corners[i], b = quad.corners[(i + 1) % 4];
    // Skipping them also keeps the slope's division away from zero, and leaves an upright
    // rectangle with just two edges.
    if (a.y == b.y) continue;  // horizontal edges never cross a row centre on their own
    if (b.y < a.y) std::swap(a, b);
    setup.edges[setup.edgeCount++] = {a.x, a.y, b.y, (double(b.x) - a.x) / (double(b.y) - a.y)};
  }
}

void setUpSampling(const DrawQuad& quad, QuadSetup& setup) {
  if (!quad.texture) {
    setup.sampling = Sampling::Solid;
    return;
  }
  const Image& image = quad.texture->image();
  setup.texture = &image;
  // With equal 1/w at all corners the texture coordinates are affine on screen, so the weight can
  // be a constant 1.
  const bool perspective = quad.invW[0] != quad.invW[1] || quad.invW[0] != quad.invW[2] || quad.invW[0] != quad.invW[3];
  setup.sampling = perspective ? Sampling::Perspective : Sampling::Affine;

  // The three corners spanning the largest triangle give the steadiest planes.
  static constexpr int kTriangles[4][3] = {{0, 1, 2}, {1, 2, 3}, {2, 3, 0}, {3, 0, 1}};
  int best = 0;
  for (int t = 1; t < 4; ++t) {
    if (std::abs(crossOf(quad, kTriangles[t][0], kTriangles[t][1], kTriangles[t][2])) >
        std::abs(crossOf(quad, kTriangles[best][0], kTriangles[best][1], kTriangles[best][2])))
      best = t;
  }
  const int(&corner)[3] = kTriangles[best];
  double tx[3], ty[3], w[3];
  for (int k = 0; k < 3; ++k) {
    const int c = corner[k];
    const double weight = perspective ? quad.invW[c] : 1.0;
    // Under perspective u is not affine on screen, but u/w and 1/w are, so both get planes and
    // their quotient restores u. The 0.5 puts whole numbers on texel centres: with width 4, u =
    // 0.125 gives 0.
    tx[k] = (double(quad.uv[c].x) * image.width - 0.5) * weight;
    // v runs upwards and image rows downwards, hence the flip: v = 1 gives -0.5, the top edge of
    // the first row.
    ty[k] = ((1.0 - quad.uv[c].y) * image.height - 0.5) * weight;
    w[k] = weight;
  }
  setup.texelX = planeThrough(quad, corner, tx);
  setup.texelY = planeThrough(quad, corner, ty);
  setup.weight = planeThrough(quad, corner, w);
}

}  // namespace

SetupResult setUpQuad(const DrawQuad& quad, IntRect area, QuadSetup& setup) {
  if (!usable(quad)) return SetupResult::Refused;
  // All four triangles are measured because three corners may lie on one line while the quad still
  // has area.
  const double area2 = std::max({std::abs(crossOf(quad, 0, 1, 2)), std::abs(crossOf(quad, 1, 2, 3)),
                                 std::abs(crossOf(quad, 2, 3, 0)), std::abs(crossOf(quad, 3, 0, 1))});
  if (!(area2 > 1e-9)) return SetupResult::Invisible;

  setup.color = pixel::pack(quad.tint);
  setup.blend = quad.blend;
  setup.filter = quad.filter;
  // Judged on the packed byte, so a tint alpha of 0.001 already rounds to 0 and counts as
  // invisible.
  if (setup.blend != BlendMode::Opaque && setup.color >> 24 == 0) return SetupResult::Invisible;

  const RowRange rows = rowsOfQuad(quad, area);
  setup.rowBegin = rows.begin;
  setup.rowEnd = rows.end;
  if (setup.rowBegin >= setup.rowEnd) return SetupResult::Invisible;

  setUpEdges(quad, setup);
  setUpSampling(quad, setup);
  // Two vertical edges over the same rows and nothing else: an upright rectangle.
  const Edge* e = setup.edges;
  if (setup.edgeCount == 2 && e[0].slope == 0 && e[1].slope == 0 && e[0].y0 == e[1].y0 && e[0].y1 == e[1].y1) {
    // Computed before the flag is set, since spanOnRow returns rowSpan unread from the edges once
    // it is on.
    setup.rowSpan = spanOnRow(setup, setup.rowBegin, area);
    setup.sameSpanOnEveryRow = true;
  }
  return SetupResult::Ready;
}

RowRange rowsOfQuad(const DrawQuad& quad, IntRect area) {
  double low = quad.corners[0].y, high = low;
  for (const Vec2& c : quad.corners) {
    low = std::min<double>(low, c.y);
    high = std::max<double>(high, c.y);
  }
  if (!std::isfinite(low) || !std::isfinite(high)) return {area.y, area.top()};
  // Rows whose centres y + 0.5 lie in [low, high).
  const double first = std::ceil(std::clamp(low - 0.5, double(area.y), double(area.top())));
  // A low of 2.5 and a high of 4.5 give rows 2 and 3: a centre on the lower bound is in, one on
  // the upper bound is out. Clamping before the cast keeps the value within int.
  const double end = std::ceil(std::clamp(high - 0.5, double(area.y), double(area.top())));
  return {static_cast<int>(first), static_cast<int>(end)};
}

Span spanOnRow(const QuadSetup& setup, int y, IntRect area) {
  if (setup.sameSpanOnEveryRow) return setup.rowSpan;
  const double centre = y + 0.5;
  double left = 0, right = 0;
  int crossings = 0;
  for (int i = 0; i < setup.edgeCount; ++i) {
    const Edge& e = setup.edges[i];
    // The upper end is excluded so that a corner lying exactly on a row centre, where one edge
    // ends and the next begins, is counted once.
    if (centre < e.y0 || centre >= e.y1) continue;
    const double x = e.x0 + (centre - e.y0) * e.slope;
    // Only the outermost crossings are kept, so a quad whose outline crosses a row four times is
    // filled across the gap.
    left = crossings ? std::min(left, x) : x;
    right = crossings ? std::max(right, x) : x;
    ++crossings;
  }
  if (crossings < 2) return {};
  // Columns whose centres x + 0.5 lie in [left, right).
  const int begin = static_cast<int>(std::ceil(std::clamp(left - 0.5, double(area.x), double(area.right()))));
  const int end = static_cast<int>(std::ceil(std::clamp(right - 0.5, double(area.x), double(area.right()))));
  return {begin, std::max(begin, end)};
}

}  // namespace engine::raster

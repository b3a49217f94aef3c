/*
 * Checks which pixels the rasteriser fills, by drawing small pictures and comparing them with
 * masks or with a geometric test per pixel. A pixel belongs to a quad when its centre lies inside,
 * and centres exactly on an edge are settled so that neighbouring quads neither overlap nor leave
 * gaps. The remaining tests cover the clip rectangle, quads that cannot be drawn, and extreme
 * coordinates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/rasterizer.h"
#include "raster_test_support.h"

namespace engine {
namespace {

using test::rectangle;
using test::screenPixel;

// Which pixels a quad touched: a mask of rows read top to bottom, '#' drawn.
std::vector<std::string> drawnMask(const Image& image) {
  // Screen rows count from the bottom, so the loop runs downwards to list the top row first. Only
  // red is looked at, so a quad needs some red in its tint to show.
  std::vector<std::string> rows;
  for (int y = image.height - 1; y >= 0; --y) {
    std::string row;
    for (int x = 0; x < image.width; ++x) row += screenPixel(image, x, y)[0] ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

class Coverage : public ::testing::Test {
 protected:
  // The default clip is far larger than any picture here, so the image's own size is what limits
  // drawing.
  Image draw(int w, int h, std::vector<DrawQuad> quads, IntRect clip = {0, 0, 1 << 20, 1 << 20}) {
    Image image(w, h);
    rasterizer.drawQuads(image, clip, quads, pool);
    return image;
  }
  // Solid red quads added onto black: a pixel drawn twice shows 2x the value.
  static DrawQuad additive(DrawQuad q) {
    // One layer leaves 40 in red and two leave 80, so gaps, single cover and overlaps can be told
    // apart.
    q.tint = {40 / 255.0f, 0, 0, 1};
    q.blend = BlendMode::Additive;
    return q;
  }

  Log log{16, false};
  Rasterizer rasterizer{log};
  ThreadPool pool{3};
};

// In the second case the centres at 0.5 lie on the left and bottom edges and are drawn, while
// those at 2.5 lie on the right and top edges and are not. In the third, x from 0.51 to 2.49 holds
// only the centre 1.5.
TEST_F(Coverage, PixelCentresDecideWithLeftAndBottomEdgesInside) {
  struct Case {
    float x0, y0, x1, y1;
    std::vector<std::string> mask;
  };
  const Case cases[] = {
      {1, 1, 3, 4, {"....", ".##.", ".##.", ".##.", "...."}},
      {0.5f, 0.5f, 2.5f, 2.5f, {"....", "....", "....", "##..", "##.."}},  // centres on the edges
      {0.51f, 0.49f, 2.49f, 2.51f, {"....", "....", ".#..", ".#..", ".#.."}},
      {1.2f, 1.2f, 1.4f, 1.4f, {"....", "....", "....", "....", "...."}},  // covers no centre
      {-10, -10, 2, 30, {"##..", "##..", "##..", "##..", "##.."}},         // beyond the picture
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawnMask(draw(4, 5, {rectangle(c.x0, c.y0, c.x1, c.y1, nullptr, {1, 0, 0, 1})})), c.mask)
        << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
  }
}

TEST_F(Coverage, BothWindingsDrawTheSamePixels) {
  DrawQuad clockwise;
  const Vec2 corners[4] = {{1.3f, 0.2f}, {6.7f, 2.1f}, {5.2f, 7.6f}, {0.4f, 5.5f}};
  for (int i = 0; i < 4; ++i) clockwise.corners[i] = corners[3 - i];
  DrawQuad counter = clockwise;
  for (int i = 0; i < 4; ++i) counter.corners[i] = corners[i];
  clockwise.tint = counter.tint = {1, 0, 0, 1};
  const Image a = draw(8, 8, {clockwise}), b = draw(8, 8, {counter});
  EXPECT_EQ(drawnMask(a), drawnMask(b));
  // Two empty pictures would match as well, so something must have been drawn.
  EXPECT_NE(drawnMask(a), drawnMask(Image(8, 8)));
}

TEST_F(Coverage, RotatedQuadCoversExactlyTheCentresInside) {
  // A square turned by 30 degrees: compare with a half-plane test per pixel centre.
  const float turn = 30 * kDegToRad;
  Vec2 corners[4];
  for (int i = 0; i < 4; ++i) {
    const float a = turn + i * kPi / 2;
    // The uneven centre keeps pixel centres off the edges, where the strict comparison below could
    // disagree with the edge rule.
    corners[i] = {10.13f + 7.0f * std::cos(a), 9.71f + 7.0f * std::sin(a)};
  }
  DrawQuad q;
  for (int i = 0; i < 4; ++i) q.corners[i] = corners[i];
  q.tint = {1, 0, 0, 1};
  const Image image = draw(20, 20, {q});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const Vec2 p{x + 0.5f, y + 0.5f};
      bool inside = true;
      for (int i = 0; i < 4; ++i) {
        const Vec2 a = corners[i], b = corners[(i + 1) % 4];
        // The cross product is positive when the point lies left of the edge from a to b. The
        // corners run counter-clockwise, so a point left of all four edges is inside.
        inside &= (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) > 0;
      }
      EXPECT_EQ(screenPixel(image, x, y)[0] != 0, inside) << x << "," << y;
    }
}

TEST_F(Coverage, QuadsSharingEdgesDrawEveryPixelOnce) {
  // A 13x11 picture cut by a slanted line and a horizontal one at odd places,
  // the pieces given in mixed windings.
  const Vec2 a{0, 0}, b{6.37f, 0}, c{13, 0};
  // The horizontal cut at 4.5 runs right through the centres of pixel row 4. That row has to go to
  // the upper pieces, whose bottom edge it is, and not to the lower ones as well.
  const Vec2 d{0, 4.5f}, e{4.9f, 4.5f}, f{13, 4.5f};
  const Vec2 g{0, 11}, h{3.21f, 11}, i{13, 11};
  auto quad = [&](Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    DrawQuad q;
    q.corners[0] = p0;
    q.corners[1] = p1;
    q.corners[2] = p2;
    q.corners[3] = p3;
    return additive(q);
  };
  const Image image = draw(13, 11, {quad(a, b, e, d), quad(f, e, b, c), quad(d, e, h, g), quad(i, h, e, f)});
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 13; ++x) ASSERT_EQ(screenPixel(image, x, y)[0], 40) << x << "," << y;
}

TEST_F(Coverage, ClipRectLimitsDrawing) {
  // The clip is given as x, y, width and height from the bottom left, so columns 2 to 4 of rows 1
  // and 2 remain.
  const Image image = draw(6, 5, {rectangle(-1, -1, 9, 9, nullptr, {1, 0, 0, 1})}, {2, 1, 3, 2});
  EXPECT_EQ(drawnMask(image), (std::vector<std::string>{"......", "......", "..###.", "..###.", "......"}));
  // This clip starts at x = 7, beyond the picture's width of 6, and leaves nothing to draw.
  EXPECT_EQ(drawnMask(draw(6, 5, {rectangle(0, 0, 6, 5)}, {7, 0, 3, 3})), drawnMask(Image(6, 5)));
}

TEST_F(Coverage, UnusableQuadsAreSkippedAndReportedOnce) {
  DrawQuad notFinite = rectangle(0, 0, 4, 4, nullptr, {1, 0, 0, 1});
  notFinite.corners[2].x = NAN;
  DrawQuad zeroW = rectangle(0, 0, 4, 4, nullptr, {1, 0, 0, 1});
  zeroW.invW[1] = 0;
  const auto emptyTexture = std::make_shared<Texture>(Image{}, nullptr);
  const DrawQuad noPixels = rectangle(0, 0, 4, 4, emptyTexture.get());
  const DrawQuad fine = rectangle(0, 0, 1, 1, nullptr, {1, 0, 0, 1});

  // The bad quads must not stop the batch: the last one still fills its pixel.
  const Image image = draw(4, 4, {notFinite, zeroW, noPixels, fine});
  EXPECT_EQ(drawnMask(image), (std::vector<std::string>{"....", "....", "....", "#..."}));
  // Another bad quad in a later draw adds no second log line.
  draw(4, 4, {notFinite});
  EXPECT_EQ(log.recent().size(), 1u);
  EXPECT_TRUE(log.contains("rasteriser: skipped 3 quad(s)"));

  Image broken(4, 4);
  // A 4x4 image needs 64 bytes, so its size and its pixels now disagree.
  broken.rgba.resize(5);
  rasterizer.drawQuads(broken, {0, 0, 4, 4}, std::vector<DrawQuad>{fine}, pool);
  EXPECT_TRUE(log.contains("does not match its pixels"));
}

TEST_F(Coverage, HugeAndDegenerateQuadsDrawSafely) {
  // The sides are 6e37 long, and the product of two such lengths is beyond the range of float, yet
  // the quad has to cover every pixel.
  DrawQuad huge = rectangle(-3e37f, -3e37f, 3e37f, 3e37f, nullptr, {1, 0, 0, 1});
  EXPECT_EQ(drawnMask(draw(3, 2, {huge})), (std::vector<std::string>{"###", "###"}));
  DrawQuad line = rectangle(0, 0, 3, 2, nullptr, {1, 0, 0, 1});
  // Folding the upper corners onto the lower ones leaves a quad without area, which covers no
  // pixel centre.
  line.corners[2] = line.corners[1];
  line.corners[3] = line.corners[0];
  EXPECT_EQ(drawnMask(draw(3, 2, {line})), drawnMask(Image(3, 2)));
}

}  // namespace
}  // namespace engine

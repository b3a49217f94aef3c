/*
 * Draws small quads through the rasterizer and compares the pixels with values worked out by hand,
 * copied from the source picture or computed in doubles. The tests share one fixture, whose draw()
 * renders a single quad into a new image of the size asked for; the blend tests call drawQuads()
 * themselves, because their result depends on what the image held before. Screen positions count
 * rows from the bottom and picture rows count from the top, so a texture's second row shows up at
 * screen row 0 when it is drawn upright. Checks are exact except for the scaled bilinear one,
 * which allows a small rounding difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/thread_pool.h"
#include "engine/render/particle_random.h"
#include "engine/render/rasterizer.h"
#include "raster_test_support.h"

namespace engine {
namespace {

using test::rectangle;
using test::Rgba;
using test::screenPixel;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255};

class Sampling : public ::testing::Test {
 protected:
  // The quad goes in with whatever blend mode and filter the caller left on it, and the target
  // rectangle covers the whole image, so nothing is cut off except by the image's own edges.
  Image draw(int w, int h, const DrawQuad& quad) {
    Image image(w, h);
    rasterizer.drawQuads(image, {0, 0, w, h}, std::vector<DrawQuad>{quad}, pool);
    return image;
  }
  // The 2x2 texture: red, green on top; blue, white below.
  std::shared_ptr<Texture> corners = test::textureOf({{kRed, kGreen}, {kBlue, kWhite}});
  // Declared before the rasterizer because members are built in declaration order and the
  // rasterizer's constructor takes the log.
  Log log{16, false};
  Rasterizer rasterizer{log};
  ThreadPool pool{2};
};

// Where each texel of the 2x2 texture lands: screen pixels bottom-left,
// bottom-right, top-left, top-right.
struct Placement {
  const char* name;
  Vec2 corners[4];  // the quad's corners for uv (0,0), (1,0), (1,1), (0,1)
  Rgba bottomLeft, bottomRight, topLeft, topRight;
};

// A 2x2 quad on 2x2 pixels puts each pixel centre on a texel centre, so nearest and bilinear must
// agree on pure texel colours. For the quarter turn, uv (0,0), the blue texel, goes to the corner
// (2,0), so blue is expected at the bottom right; uv (0,1), the red one, goes to (0,0), the bottom
// left.
TEST_F(Sampling, TexturePlacementFollowsTheCorners) {
  const Placement cases[] = {
      {"upright", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, kBlue, kWhite, kRed, kGreen},
      {"mirrored", {{2, 0}, {0, 0}, {0, 2}, {2, 2}}, kWhite, kBlue, kGreen, kRed},
      {"upside down", {{0, 2}, {2, 2}, {2, 0}, {0, 0}}, kRed, kGreen, kBlue, kWhite},
      {"quarter turn", {{2, 0}, {2, 2}, {0, 2}, {0, 0}}, kRed, kBlue, kGreen, kWhite},
  };
  for (const Placement& c : cases) {
    for (SampleFilter filter : {SampleFilter::Nearest, SampleFilter::Bilinear}) {
      DrawQuad q = rectangle(0, 0, 2, 2, corners.get());
      // Only the positions are replaced. The texture coordinates from rectangle() keep their
      // order, which is what turns or mirrors the picture.
      for (int i = 0; i < 4; ++i) q.corners[i] = c.corners[i];
      q.filter = filter;
      const Image image = draw(2, 2, q);
      SCOPED_TRACE(std::string(c.name) + (filter == SampleFilter::Nearest ? " nearest" : " bilinear"));
      EXPECT_EQ(screenPixel(image, 0, 0), c.bottomLeft);
      EXPECT_EQ(screenPixel(image, 1, 0), c.bottomRight);
      EXPECT_EQ(screenPixel(image, 0, 1), c.topLeft);
      EXPECT_EQ(screenPixel(image, 1, 1), c.topRight);
    }
  }
}

// Two texels over six columns and two over four rows make each texel a block of 3x2 pixels with
// hard borders.
TEST_F(Sampling, NearestScalesUpInBlocks) {
  DrawQuad q = rectangle(0, 0, 6, 4, corners.get());
  q.filter = SampleFilter::Nearest;
  const Image image = draw(6, 4, q);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      // Rows 0 and 1 are the lower half of the screen, so they show the texture's second row, blue
      // and white.
      const Rgba expected = y < 2 ? (x < 3 ? kBlue : kWhite) : (x < 3 ? kRed : kGreen);
      EXPECT_EQ(screenPixel(image, x, y), expected) << x << "," << y;
    }
}

TEST_F(Sampling, BilinearInterpolatesAndClampsAtTheEdges) {
  // Black to white over two texels, stretched over four pixels: centres at
  // texel x -0.25, 0.25, 0.75, 1.25.
  const auto ramp = test::textureOf({{{0, 0, 0, 255}, {255, 255, 255, 255}}});
  // The filter is left as rectangle() sets it, so this test also relies on bilinear being that
  // setting.
  const Image image = draw(4, 1, rectangle(0, 0, 4, 1, ramp.get()));
  // The outer centres lie beyond the texel centres and clamp to 0 and 255. The inner ones give
  // 0.25 * 255 = 63.75, rounded to 64, and 0.75 * 255 = 191.25, rounded to 191.
  const std::uint8_t expected[] = {0, 64, 191, 255};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(screenPixel(image, x, 0)[0], expected[x]) << x;
}

// At one texel per pixel the bilinear weights fall wholly on one texel, so both filters must
// return the source bytes without any rounding loss, upright as well as mirrored.
TEST_F(Sampling, OneToOneMappingsCopyTexelsExactly) {
  Image picture(37, 23);
  // The sum wraps at 256 and gives neighbouring bytes different values, alpha included, so a shift
  // by one texel or one channel shows.
  for (std::size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
  const auto texture = std::make_shared<Texture>(picture, nullptr);
  for (SampleFilter filter : {SampleFilter::Nearest, SampleFilter::Bilinear}) {
    DrawQuad upright = rectangle(0, 0, 37, 23, texture.get());
    // Opaque is needed because the picture's alpha varies; any weighting by alpha would change the
    // colour bytes.
    upright.blend = BlendMode::Opaque;
    upright.filter = filter;
    EXPECT_EQ(draw(37, 23, upright).rgba, picture.rgba);

    // Mirrored and moved by whole pixels: texel (x, y) lands at (39 - x, 4 + y).
    DrawQuad mirrored = rectangle(40, 3, 3, 26, texture.get());
    mirrored.blend = BlendMode::Opaque;
    mirrored.filter = filter;
    // The quad's top edge is at screen y 26 in an image 30 high, so its first picture row is 30 -
    // 26 = 4. Its left texture edge is at x 40, so texel 0 fills column 39 and texel 36 fills
    // column 3.
    const Image image = draw(45, 30, mirrored);
    for (int y = 0; y < 23; ++y)
      for (int x = 0; x < 37; ++x)
        ASSERT_EQ(0, std::memcmp(image.pixel(39 - x, 4 + y), picture.pixel(x, y), 4)) << x << "," << y;
  }
}

TEST_F(Sampling, PerspectiveFollowsOneOverW) {
  // Sixteen texels, each showing its own index; the right edge four times as far.
  Image strip(16, 1);
  // The index goes into the red byte. Full alpha lets it reach the image unweakened where the
  // blend weighs by alpha.
  for (int x = 0; x < 16; ++x) strip.pixel(x, 0)[0] = static_cast<std::uint8_t>(x), strip.pixel(x, 0)[3] = 255;
  const auto texture = std::make_shared<Texture>(strip, nullptr);
  DrawQuad q = rectangle(0, 0, 64, 4, texture.get());
  q.filter = SampleFilter::Nearest;
  // Corners 0 and 3 are the left edge, 1 and 2 the right edge, in the same order as the texture
  // coordinates.
  q.invW[0] = q.invW[3] = 1.0f;
  q.invW[1] = q.invW[2] = 0.25f;
  const Image image = draw(64, 4, q);
  int checked = 0;
  for (int x = 0; x < 64; ++x) {
    const double s = (x + 0.5) / 64.0;
    // Both u/w and 1/w run linearly across the screen, and their quotient is the true u. At x =
    // 32, s is about 0.508, which gives u = 0.127 / 0.619 = 0.205 and texel 3.28, so index 3 is
    // expected; plain linear mapping would give 8.
    const double u = (s * 0.25) / ((1 - s) * 1.0 + s * 0.25);
    const double texel = u * 16;
    // Near a border a tiny difference in precision may pick either neighbour, and both would be
    // acceptable.
    if (std::abs(texel - std::round(texel)) < 0.01) continue;  // too close to a texel border to call
    EXPECT_EQ(screenPixel(image, x, 2)[0], static_cast<int>(texel)) << x;
    ++checked;
  }
  // Keeps the skip above from hollowing out the test: at most 8 of the 64 columns may be left out.
  EXPECT_GT(checked, 55);
}

TEST_F(Sampling, HugeTexturedQuadsClampToTheEdgeTexels) {
  // With a quad 2e30 wide, one pixel moves the texture coordinate by about 5e-31, far too little
  // to show. The corner pixel and the centre pixel must therefore get the same blend, and its
  // alpha stays 255 because all four texels are opaque.
  const Image image = draw(3, 3, rectangle(-1e30f, -1e30f, 1e30f, 1e30f, corners.get()));
  // The picture shows a tiny middle patch of the texture, a blend of all four.
  const Rgba middle = screenPixel(image, 1, 1);
  EXPECT_EQ(screenPixel(image, 0, 0), middle);
  EXPECT_EQ(middle[3], 255);
}

// Both u ends lie on the same side of the texture, so each column clamps to one edge column. Where
// v runs from 0 to 1 the two pixel rows still show the two texture rows; with v from 2 to 3 both
// clamp to the top one.
TEST_F(Sampling, CoordinatesOutsideTheTextureRepeatItsEdges) {
  // Stretched texture coordinates wholly beyond each side of the 2x2 texture.
  struct Case {
    float u0, u1, v0, v1;
    Rgba bottom, top;  // what every column shows in the bottom and top pixel rows
  };
  const Case cases[] = {
      {1.5f, 4.0f, 0, 1, kWhite, kGreen},  // right of it
      {-3.0f, -0.5f, 0, 1, kBlue, kRed},   // left of it
      {1.5f, 4.0f, 2, 3, kGreen, kGreen},  // right of it and above
  };
  for (const Case& c : cases) {
    DrawQuad q = rectangle(0, 0, 7, 2, corners.get());
    // Corner order is bottom left, bottom right, top right, top left, so u changes between 0 and 1
    // and v between 1 and 2.
    q.uv[0] = {c.u0, c.v0}, q.uv[1] = {c.u1, c.v0}, q.uv[2] = {c.u1, c.v1}, q.uv[3] = {c.u0, c.v1};
    const Image image = draw(7, 2, q);
    for (int x = 0; x < 7; ++x) {
      EXPECT_EQ(screenPixel(image, x, 0), c.bottom) << c.u0 << " column " << x;
      EXPECT_EQ(screenPixel(image, x, 1), c.top) << c.u0 << " column " << x;
    }
  }
}

// One solid quad over one pixel. The tint is in floats and the expected value in bytes, so a case
// also fixes how the tint is rounded.
struct BlendCase {
  const char* name;
  Rgba destination;
  Color tint;  // the colour of a solid quad
  BlendMode blend;
  Rgba expected;
};

TEST_F(Sampling, BlendModesComputeExactBytes) {
  // Colours are stored without being multiplied by alpha. Half red over blue: red is 255 * 128 /
  // 255 = 128, blue keeps 255 * 127 / 255 = 127. Over half transparent: a tint alpha of 0.5
  // becomes 128, and the new alpha is (255 * 128 + 128 * 127) / 255 = 191.75, rounded to 192.
  // Additive weighted by alpha: 0.2 becomes 51, and 10 + 51 = 61.
  const BlendCase cases[] = {
      {"half red over blue", {0, 0, 255, 255}, {1, 0, 0, 128 / 255.0f}, BlendMode::Alpha, {128, 0, 127, 255}},
      {"over transparent", {0, 0, 0, 0}, {1, 1, 1, 64 / 255.0f}, BlendMode::Alpha, {64, 64, 64, 64}},
      {"over half transparent", {0, 0, 0, 128}, {1, 1, 1, 0.5f}, BlendMode::Alpha, {128, 128, 128, 192}},
      {"invisible over", {1, 2, 3, 4}, {1, 1, 1, 0}, BlendMode::Alpha, {1, 2, 3, 4}},
      {"solid over", {1, 2, 3, 4}, {0.2f, 0.4f, 0.6f, 1}, BlendMode::Alpha, {51, 102, 153, 255}},
      {"additive saturates",
       {200, 100, 0, 255},
       {100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1},
       BlendMode::Additive,
       {255, 200, 100, 255}},
      {"additive weighted by alpha", {10, 10, 10, 255}, {1, 1, 1, 0.2f}, BlendMode::Additive, {61, 61, 61, 255}},
      {"additive alpha composes", {0, 0, 0, 0}, {1, 0, 0, 0.5f}, BlendMode::Additive, {128, 0, 0, 128}},
      {"opaque replaces alpha too",
       {9, 9, 9, 255},
       {10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 40 / 255.0f},
       BlendMode::Opaque,
       {10, 20, 30, 40}},
  };
  for (const BlendCase& c : cases) {
    // The pixel must hold the destination colour before drawing, which is why draw() with its new
    // image is not used here.
    Image image = test::filled(1, 1, c.destination);
    DrawQuad q = rectangle(0, 0, 1, 1, nullptr, c.tint);
    q.blend = c.blend;
    rasterizer.drawQuads(image, {0, 0, 1, 1}, std::vector<DrawQuad>{q}, pool);
    EXPECT_EQ(screenPixel(image, 0, 0), c.expected) << c.name;
  }
}

// Straight alpha maths in doubles, rounded once: what every blend path must give.
test::Rgba referenceBlend(BlendMode blend, test::Rgba texel, Color tint, test::Rgba under) {
  // The tint is turned into bytes before it is used, so 0.3 counts as 77 / 255 and not as exactly
  // 0.3.
  const double t[4] = {std::round(tint.r * 255.0f), std::round(tint.g * 255.0f), std::round(tint.b * 255.0f),
                       std::round(tint.a * 255.0f)};
  double src[4];
  // The tinted texel is rounded to whole bytes before blending; leaving this step out would shift
  // some results by one.
  for (int c = 0; c < 4; ++c) src[c] = std::round(texel[c] * t[c] / 255.0);
  const double a = src[3];
  test::Rgba out;
  for (int c = 0; c < 4; ++c) {
    // Taking 255 as the alpha channel's source turns the formula below into a + d * (255 - a) /
    // 255, the usual coverage rule, so colour and alpha can share one line.
    const double s = c == 3 ? 255 : src[c], d = under[c];
    double v = 0;
    if (blend == BlendMode::Opaque) v = src[c];
    if (blend == BlendMode::Alpha) v = std::round((s * a + d * (255 - a)) / 255);
    // Colours add up and stop at 255. Alpha instead fills part of what is still missing, so it
    // cannot pass 255: from 0 with a = 128 it becomes 128, from 255 it stays 255.
    if (blend == BlendMode::Additive)
      v = c == 3 ? d + std::round((255 - d) * a / 255) : std::min(255.0, d + std::round(s * a / 255));
    // Each branch leaves a whole number from 0 to 255, so the cast neither cuts a fraction nor
    // wraps.
    out[c] = static_cast<std::uint8_t>(v);
  }
  return out;
}

TEST_F(Sampling, WideRowsBlendLikeTheReference) {
  // Long enough runs for every SIMD width, with a ragged end.
  const int w = 77;
  // A constant seed makes a failing column come back on each run.
  ParticleRandom random(3);
  std::vector<std::vector<Rgba>> texels(1), under(1);
  for (int x = 0; x < w; ++x) {
    // Values in a braced list are evaluated left to right, so the order of the next() calls is
    // fixed. Every fifth texel is fully opaque and other multiples of seven are fully clear, which
    // mixes both extremes with partial alphas inside one run of pixels.
    texels[0].push_back({std::uint8_t(random.next()), std::uint8_t(random.next()), std::uint8_t(random.next()),
                         std::uint8_t(x % 5 == 0   ? 255
                                      : x % 7 == 0 ? 0
                                                   : random.next())});
    under[0].push_back({std::uint8_t(random.next()), std::uint8_t(random.next()), std::uint8_t(random.next()),
                        std::uint8_t(random.next())});
  }
  // The texture is as wide as the quad, so column x samples exactly texel x and the reference
  // needs no filtering.
  const auto texture = test::textureOf(texels);
  for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive, BlendMode::Opaque})
    for (Color tint : {Color::white(), Color{0.3f, 0.8f, 1.0f, 0.6f}}) {
      // drawQuads() blends into the image in place, so each combination of mode and tint needs its
      // own copy of the untouched destination row.
      Image image = test::textureOf(under)->image();
      DrawQuad q = rectangle(0, 0, float(w), 1, texture.get(), tint);
      q.blend = blend;
      rasterizer.drawQuads(image, {0, 0, w, 1}, std::vector<DrawQuad>{q}, pool);
      for (int x = 0; x < w; ++x)
        ASSERT_EQ(screenPixel(image, x, 0), referenceBlend(blend, texels[0][x], tint, under[0][x]))
            << "blend " << int(blend) << " tint " << tint.r << " x " << x;
    }
}

TEST_F(Sampling, ScaledPicturesMatchBilinearMaths) {
  // 16x12 texels stretched over 41x29 pixels (and mirrored): each pixel within
  // rounding of the textbook bilinear value, edges clamped.
  const int tw = 16, th = 12, w = 41, h = 29;
  ParticleRandom random(4);
  Image picture(tw, th);
  for (std::uint8_t& byte : picture.rgba) byte = static_cast<std::uint8_t>(random.next());
  const auto texture = std::make_shared<Texture>(picture, nullptr);
  for (bool mirrored : {false, true}) {
    // Swapping the left and right x mirrors the picture while the quad covers the same pixels.
    DrawQuad q = mirrored ? rectangle(float(w), 0, 0, float(h), texture.get())
                          : rectangle(0, 0, float(w), float(h), texture.get());
    q.blend = BlendMode::Opaque;
    const Image image = draw(w, h, q);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double u = ((mirrored ? w - 1 - x : x) + 0.5) / w, v = (y + 0.5) / h;
        // Texel centres sit at half positions, hence the 0.5, and picture rows run downwards,
        // hence 1 - v. At x = 0, fx is 0.5 / 41 * 16 - 0.5 = -0.305.
        const double fx = u * tw - 0.5, fy = (1 - v) * th - 0.5;
        // floor() and not a plain cast: -0.305 must give x0 = -1 and a weight of 0.695. A cast
        // would give 0 and a negative weight.
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        const double ax = fx - x0, ay = fy - y0;
        // Clamping each neighbour by itself repeats the edge texels; with x0 = -1 both neighbours
        // become texel 0 and the weight no longer matters.
        auto texel = [&](int tx, int ty, int c) {
          return double(picture.pixel(std::clamp(tx, 0, tw - 1), std::clamp(ty, 0, th - 1))[c]);
        };
        for (int c = 0; c < 4; ++c) {
          const double top = texel(x0, y0, c) * (1 - ax) + texel(x0 + 1, y0, c) * ax;
          const double bottom = texel(x0, y0 + 1, c) * (1 - ax) + texel(x0 + 1, y0 + 1, c) * ax;
          // Two levels of slack leave room for the rasterizer's coarser weights and rounding,
          // while a wrong texel in this random picture would usually be much further off.
          ASSERT_NEAR(screenPixel(image, x, y)[c], top * (1 - ay) + bottom * ay, 2.0)
              << (mirrored ? "mirrored " : "") << x << "," << y << " channel " << c;
        }
      }
  }
}

// The tint's 0.5 becomes 128, so red is 200 * 128 / 255 = 100.4, stored as 100, and alpha is 128.
// Opaque writes this product as it is, with nothing of the destination mixed in.
TEST_F(Sampling, TintMultipliesTexels) {
  const auto texel = test::textureOf({{{200, 100, 50, 255}}});
  DrawQuad q = rectangle(0, 0, 1, 1, texel.get(), {0.5f, 1, 0, 0.5f});
  q.blend = BlendMode::Opaque;
  EXPECT_EQ(screenPixel(draw(1, 1, q), 0, 0), (Rgba{100, 100, 0, 128}));
}

}  // namespace
}  // namespace engine

/*
 * Checks the arithmetic behind cropping and viewing a picture, with no engine running. The crop
 * square is 10 units wide; fitScale, fillScale, pinched and applyLimits work out the picture's
 * size and place against it, coverage turns a scale into the share of the square filled, and
 * pictureView turns a scale into a camera size and viewport. Inputs are plain numbers, so the
 * expected values can be worked out by hand.
 */
#include "app/crop/crop_framing.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/picture/picture_view.h"
#include "app/picture/slajder_za_sliku.h"

using namespace engine;
using namespace crop_framing;

namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.z, expected.z, 1e-3);
}

TEST(CropFraming, FitFillAndCoverageByShape) {
  struct Case {
    const char* name;
    float width, height;
    Vec3 fit, fill, coverage;
  };
  // For 4000 x 3000 the fit makes the long side 10 and the short one 10 * 3 / 4 = 7.5; the fill
  // makes the short side 10 and the long one 13.333. Coverage is scale / 10, capped at 1.
  const Case cases[] = {
      {"landscape", 4000, 3000, {10, 7.5f, 1}, {13.333f, 10, 1}, {1, 0.75f, 1}},
      {"portrait", 3000, 4000, {7.5f, 10, 1}, {10, 13.333f, 1}, {0.75f, 1, 1}},
      {"square", 1200, 1200, {10, 10, 1}, {10, 10, 1}, {1, 1, 1}},
      {"one pixel", 1, 1, {10, 10, 1}, {10, 10, 1}, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(fitScale(c.width, c.height), c.fit);
    expectNear(fillScale(c.width, c.height), c.fill);
    expectNear(coverage(fitScale(c.width, c.height)), c.coverage);
    expectNear(coverage(fillScale(c.width, c.height)), {1, 1, 1});
  }
}

TEST(CropFraming, LimitsPullBackOnlyWhatLeavesTheSquareUncovered) {
  struct Case {
    const char* name;
    Framing before;
    Vec3 scale, position;
    Vec2 pan;
  };
  const Vec3 fill{13.333f, 10, 1}, fit{10, 7.5f, 1};
  // The pan limit is half the overhang: (13.333 - 10) / 2 = 1.667, and 0 where the picture is no
  // larger than the square. A scale below the Framing's third value is raised to it first, so a
  // width of 11 becomes 13.333 and x = 1 may stay.
  const Case cases[] = {
      {"filled, pushed right and up", {fill, {4, 2, 1}, fill, {}}, fill, {1.667f, 0, 1}, {1.667f, 0}},
      {"filled, pushed left", {fill, {-0.5f, 0, 1}, fill, {}}, fill, {-0.5f, 0, 1}, {1.667f, 0}},
      {"pinched below the fill", {{11, 8.25f, 1}, {1, 1, 1}, fill, {}}, fill, {1, 0, 1}, {1.667f, 0}},
      {"fit, dragged off", {fit, {3, -3, 1}, fit, {}}, fit, {0, 0, 1}, {0, 0}},
      {"spread beyond the fill",
       {{26.666f, 20, 1}, {-9, 9, 1}, fill, {}},
       {26.666f, 20, 1},
       {-8.333f, 5, 1},
       {8.333f, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Framing f = c.before;
    applyLimits(f);
    expectNear(f.scale, c.scale);
    expectNear(f.position, c.position);
    EXPECT_NEAR(f.pan.x, c.pan.x, 1e-3);
    EXPECT_NEAR(f.pan.y, c.pan.y, 1e-3);
  }
}

TEST(CropFraming, APinchGrowsByHalfAPercentPerPixelAndNeverMirrorsOrOverflows) {
  // 20 pixels at half a percent each is 10%: 10 * 1.1 = 11.
  expectNear(pinched({10, 7.5f, 1}, 100, 120), {11, 8.25f, 1});
  expectNear(pinched({10, 7.5f, 1}, 120, 100), {9, 6.75f, 1});
  // A fast pinch-in: 400 pixels closer in one frame would give a factor of -1.
  const Vec3 in = pinched({10, 7.5f, 1}, 500, 100);
  EXPECT_GT(in.x, 0);
  EXPECT_GT(in.y, 0);
  // Spreading frame after frame stays finite.
  Vec3 out{10, 7.5f, 1};
  // 3000 pixels is a factor of 16 a frame, which without a cap would overflow a float after a few
  // dozen frames.
  for (int i = 0; i < 1000; ++i) out = pinched(out, 0, 3000);
  EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y));
  EXPECT_NEAR(out.x / out.y, 10 / 7.5f, 1e-3);
  expectNear(pinched({10, 7.5f, 1}, NAN, 100), {10, 7.5f, 1});
}

TEST(PictureView, TheViewportShowsOnlyWhatThePictureCovers) {
  const Vec2 phone{1080, 1920}, tablet{1536, 2048};
  using enum Podesavanja::AspecRatio;
  struct Case {
    const char* name;
    Vec3 scale;
    Vec2 screen;
    Podesavanja::AspecRatio aspect;
    float size;
    Rect pixels;  // x, y, width, height
  };
  // The camera size is half the visible height: 7.5 / 2 = 3.75. On the phone 10 units span 1080
  // pixels, so 7.5 become 810, and both shapes keep one centre: 840.6 + 405 = 705.6 + 540 =
  // 1245.6.
  const Case cases[] = {
      {"landscape at fit", {10, 7.5f, 1}, phone, _9_16, 3.75f, {0, 840.6f, 1080, 810}},
      {"portrait at fit", {7.5f, 10, 1}, phone, _9_16, 5, {135, 705.6f, 810, 1080}},
      {"filled", {13.333f, 10, 1}, phone, _9_16, 5, {0, 705.6f, 1080, 1080}},
      {"landscape on a tablet", {10, 7.5f, 1}, tablet, _3_4, 3.75f, {128, 784.64f, 1280, 960}},
      {"portrait on a tablet", {7.5f, 10, 1}, tablet, _3_4, 5, {288, 624.64f, 960, 1280}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PictureView v = pictureView(c.scale, c.screen, c.aspect);
    EXPECT_NEAR(v.orthographicSize, c.size, 1e-3);
    EXPECT_NEAR(v.viewport.x * c.screen.x, c.pixels.x, 0.5);
    EXPECT_NEAR(v.viewport.y * c.screen.y, c.pixels.y, 0.5);
    EXPECT_NEAR(v.viewport.width * c.screen.x, c.pixels.width, 0.5);
    EXPECT_NEAR(v.viewport.height * c.screen.y, c.pixels.height, 0.5);
  }
}

TEST(PictureSwipe, MoreThanOneUnitChangesTheLook) {
  EXPECT_EQ(SlajderZaSliku::korakZaPotez(1.0f), 0);
  EXPECT_EQ(SlajderZaSliku::korakZaPotez(-1.0f), 0);
  EXPECT_EQ(SlajderZaSliku::korakZaPotez(1.01f), -1);  // right: the previous look
  EXPECT_EQ(SlajderZaSliku::korakZaPotez(-1.01f), +1);
}

}  // namespace

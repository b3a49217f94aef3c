/*
 * Checks how a window point finds its pixel on the app's screen. The window is measured in points,
 * its drawable in pixels, and the screen is fitted into the drawable with bars where the shapes
 * differ. Window y grows downwards and screen y upwards, so a conversion removes the bar, scales
 * and flips y.
 */
#include "hosts/desktop/window_geometry.h"

#include <gtest/gtest.h>

namespace hosts {
namespace {

TEST(WindowGeometry, MapsWindowPointsToScreenPixelsFromTheBottomLeft) {
  struct Case {
    const char* name;
    PixelSize window, drawable, screen;
    engine::Vec2 windowPoint;
    engine::Vec2 screenPoint;
  };
  // In the wider window the bars are (1080 - 540) / 2 = 270 wide, so x 270 becomes 0. In the
  // taller one they are 480 high, so y 1440 is the screen's bottom edge. Without a window size
  // points map one to one: 960 - 20 = 940.
  const Case cases[] = {
      {"top left pixel at launch", {540, 960}, {540, 960}, {540, 960}, {0.5f, 0.5f}, {0.5f, 959.5f}},
      {"bottom right pixel", {540, 960}, {540, 960}, {540, 960}, {539.5f, 959.5f}, {539.5f, 0.5f}},
      {"HiDPI: a point is two pixels", {540, 960}, {1080, 1920}, {1080, 1920}, {270, 480}, {540, 960}},
      {"wider window: bars left and right", {1080, 960}, {1080, 960}, {540, 960}, {270, 0}, {0, 960}},
      {"taller window: bars above and below", {540, 1920}, {540, 1920}, {540, 960}, {540, 1440}, {540, 0}},
      {"twice as large: scaled down", {1080, 1920}, {1080, 1920}, {540, 960}, {1080, 0}, {540, 960}},
      {"minimised window reports no size", {0, 0}, {0, 0}, {540, 960}, {10, 20}, {10, 940}},
  };
  for (const Case& c : cases) {
    WindowGeometry geometry(c.window, c.drawable, c.screen);
    engine::Vec2 p = geometry.screenPointFromWindow(c.windowPoint.x, c.windowPoint.y);
    EXPECT_FLOAT_EQ(p.x, c.screenPoint.x) << c.name;
    EXPECT_FLOAT_EQ(p.y, c.screenPoint.y) << c.name;
  }
}

TEST(WindowGeometry, TouchFractionsCoverTheWholeWindow) {
  WindowGeometry geometry({540, 960}, {1080, 1920}, {1080, 1920});
  EXPECT_EQ(geometry.screenPointFromNormalised(0, 0), (engine::Vec2{0, 1920}));
  EXPECT_EQ(geometry.screenPointFromNormalised(1, 1), (engine::Vec2{1080, 0}));
  // 0.25 * 1080 = 270, and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(geometry.screenPointFromNormalised(0.25f, 0.75f), (engine::Vec2{270, 480}));
}

TEST(WindowGeometry, TheScreenIsShownAsLargeAsFitsAndCentred) {
  EXPECT_EQ(WindowGeometry({540, 960}, {540, 960}, {540, 960}).viewport(), (PixelRect{0, 0, 540, 960}));
  EXPECT_EQ(WindowGeometry({1000, 960}, {1000, 960}, {540, 960}).viewport(), (PixelRect{230, 0, 540, 960}));
  // The width limits the scale to 270 / 540 = 0.5, giving 270 x 480 and bars of (1000 - 480) / 2 =
  // 260.
  EXPECT_EQ(WindowGeometry({270, 1000}, {270, 1000}, {540, 960}).viewport(), (PixelRect{0, 260, 270, 480}));
  EXPECT_EQ(WindowGeometry({0, 0}, {0, 0}, {540, 960}).viewport(), (PixelRect{0, 0, 540, 960}));
}

TEST(WindowGeometry, AWindowTooLargeForTheDisplayShrinksKeepingItsShape) {
  EXPECT_EQ(fitWithin({540, 960}, {1920, 1050}), (PixelSize{540, 960}));
  // The height decides: 720 / 960 = 0.75, and 540 * 0.75 = 405.
  EXPECT_EQ(fitWithin({540, 960}, {1366, 720}), (PixelSize{405, 720}));
  EXPECT_EQ(fitWithin({2000, 500}, {1000, 1000}), (PixelSize{1000, 250}));
  EXPECT_EQ(fitWithin({540, 960}, {}), (PixelSize{540, 960})) << "an unknown display leaves the size alone";
}

}  // namespace
}  // namespace hosts

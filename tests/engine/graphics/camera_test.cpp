/*
 * Checks the camera's conversions between world, screen and viewport, its pixel rectangles and its
 * rays. The tests set the camera's public fields directly and expect the next call to follow them.
 * Screen y grows upwards from the bottom edge, and the z of a screen point is its depth in front
 * of the camera, which the fixture places at z = -10.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/graphics/camera.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

struct CameraTest : ::testing::Test {
  Log log{16, false};
  Scene scene{log};
  SceneObject& holder = scene.createObject("Main Camera");
  Camera& camera = holder.addComponent<Camera>();
  CameraTest() {
    scene.setScreenSize({1080, 1920});
    holder.setLocalPosition({0, 0, -10});
  }
};

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, OrthographicCameraMapsItsViewToTheWholeScreen) {
  // Half-height 5 on a 9:16 screen: the view reaches 2.8125 to each side.
  expectNear(camera.worldToScreenPoint({0, 0, 0}), {540, 960, 10});
  expectNear(camera.worldToScreenPoint({0, 5, 0}), {540, 1920, 10});
  expectNear(camera.worldToScreenPoint({-2.8125f, -5, 3}), {0, 0, 13});
}

TEST_F(CameraTest, MappingsRoundTrip) {
  struct Case {
    bool orthographic;
    Rect viewport;
    Vec3 rotation;
  };
  const Case cases[] = {
      {true, {0, 0, 1, 1}, {0, 0, 0}},
      {true, {0, 0.3675f, 1, 0.5625f}, {0, 0, 0}},
      {true, {0.1f, 0.305f, 0.8f, 0.625f}, {0, 0, 30}},
      {false, {0, 0, 1, 1}, {10, 20, 0}},
      {false, {0.25f, 0.25f, 0.5f, 0.5f}, {0, 180, 0}},
  };
  for (const Case& c : cases) {
    camera.orthographic = c.orthographic;
    camera.viewport = c.viewport;
    holder.setLocalEulerAngles(c.rotation);
    // The z here is the depth at which the point is placed in the world. Some points lie outside
    // the smaller viewports, so the mappings must carry on past the edges and not clamp.
    for (Vec3 screen : {Vec3{10, 20, 5}, Vec3{540, 960, 10}, Vec3{1000, 1800, 50}}) {
      Vec3 world = camera.screenToWorldPoint(screen);
      expectNear(camera.worldToScreenPoint(world), screen, 2e-2f);
    }
    for (Vec2 v : {Vec2{0, 0}, Vec2{0.5f, 0.5f}, Vec2{1, 1}}) {
      Vec2 s = camera.viewportToScreenPoint(v);
      Vec2 back = camera.screenToViewportPoint(s);
      EXPECT_NEAR(back.x, v.x, 1e-5);
      EXPECT_NEAR(back.y, v.y, 1e-5);
    }
  }
}

TEST_F(CameraTest, ViewportPixelRectangles) {
  // The square preview window of a 1080 x 1920 screen: from 705.6 to 1785.6
  // pixels above the bottom edge.
  float a = (1920.0f - 1080.0f) / 1920.0f;
  camera.viewport = {0, a - 0.07f, 1, 1 - a};
  // x, y, width and height each rounded down, whatever the target's size: a
  // super-sampled render covers exactly twice the screen's rectangle.
  EXPECT_EQ(camera.pixelRect(), (PixelRect{0, 705, 1080, 1080}));
  // Twice the screen's 705 is 1410. Rounding 0.3675 * 3840 = 1411.2 directly would give 1411 and
  // break the match.
  EXPECT_EQ(camera.pixelRect({2160, 3840}), (PixelRect{0, 1410, 2160, 2160}));
  // Unlike the rectangle, the point mapping is not rounded.
  Vec2 bottom = camera.viewportToScreenPoint({0, 0});
  EXPECT_NEAR(bottom.y, 705.6, 1e-2);
  camera.viewport = {-0.5f, 0.5f, 1, 1};  // parts outside the screen are cut
  // Across, -540 to 540 is cut to 0 to 540; upwards, 960 to 2880 is cut to 960 to 1920.
  EXPECT_EQ(camera.pixelRect(), (PixelRect{0, 960, 540, 960}));
}

TEST_F(CameraTest, RaysGoThroughTheScreenPoint) {
  Ray ortho = camera.screenPointToRay({540, 1920});
  expectNear(ortho.direction, {0, 0, 1});
  // Rays start on the near plane, not at the camera's own position.
  expectNear(ortho.origin, {0, 5, -10 + camera.nearClip});

  camera.orthographic = false;
  Ray centre = camera.screenPointToRay({540, 960});
  expectNear(centre.direction, {0, 0, 1});
  Ray top = camera.screenPointToRay({540, 1920});
  // The field of view is measured vertically, so the top edge is half of it away from the centre
  // ray.
  EXPECT_NEAR(std::atan2(top.direction.y, top.direction.z) * kRadToDeg, 30, 1e-2) << "half the field of view";
}

}  // namespace

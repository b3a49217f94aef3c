/*
 * Checks which box a ray hits first and which boxes it passes by. The fixture builds boxes in a
 * scene and reduces a raycast to the object hit, or null; tests that need distance, point, reach
 * or layer mask call raycast themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast.h"
#include "engine/scene/scene.h"

using namespace engine;

namespace {

struct RaycastTest : ::testing::Test {
  Log log{16, false};
  Scene scene{log};

  SceneObject& box(const char* name, Vec3 position, Vec3 size, SceneObject* parent = nullptr) {
    SceneObject& o = scene.createObject(name, parent);
    o.setLocalPosition(position);
    o.addComponent<BoxCollider>(size);
    return o;
  }
  // The direction is normalized here, so callers may pass one of another length.
  SceneObject* hit(Vec3 origin, Vec3 direction = {0, 0, 1}) {
    auto h = raycast(scene, Ray{origin, direction.normalized()});
    return h ? h->object : nullptr;
  }
};

TEST_F(RaycastTest, NearestOfOverlappingCollidersWins) {
  SceneObject& back = box("Back", {0, 0, 5}, {4, 4, 1});
  SceneObject& front = box("Front", {0, 0, 2}, {2, 2, 0});  // flat, as buttons are
  EXPECT_EQ(hit({0, 0, -10}), &front);
  // The front box reaches 1 to the side and the back one 2, so x = 1.5 passes the first and meets
  // the second, while x = 3 misses both.
  EXPECT_EQ(hit({1.5f, 0, -10}), &back) << "outside the front box, inside the back one";
  EXPECT_EQ(hit({3, 0, -10}), nullptr);
  auto h = raycast(scene, Ray{{0, 0, -10}, {0, 0, 1}});
  // From z = -10 to the flat front box at z = 2.
  EXPECT_NEAR(h->distance, 12, 1e-4);
  EXPECT_NEAR(h->point.z, 2, 1e-4);
}

TEST_F(RaycastTest, InactiveObjectsAndDisabledCollidersAreSkipped) {
  SceneObject& shieldParent = scene.createObject("Screen");
  SceneObject& shield = box("Shield", {0, 0, 1}, {10, 10, 0}, &shieldParent);
  SceneObject& button = box("Button", {0, 0, 2}, {1, 1, 0});
  EXPECT_EQ(hit({0, 0, -1}), &shield);
  // Only the parent is switched off; the shield must be skipped because of it.
  shieldParent.setActive(false);
  EXPECT_EQ(hit({0, 0, -1}), &button);
  shieldParent.setActive(true);
  shield.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_EQ(hit({0, 0, -1}), &button);
}

TEST_F(RaycastTest, BoxesFollowTheirWorldTransform) {
  SceneObject& parent = scene.createObject("Parent");
  parent.setLocalPosition({10, 0, 0});
  parent.setLocalScale({2, 2, 2});
  parent.setLocalEulerAngles({0, 0, 45});
  SceneObject& b = box("Rotated", {0, 0, 0}, {1, 1, 1}, &parent);
  // Scaled by 2 and turned 45 degrees: the corner reaches sqrt(2) from the centre.
  EXPECT_EQ(hit({10 + 1.35f, 0, -5}), &b);
  // Half a side is 1 after scaling. Without the turn the box would end at 1 and the hit at 1.35
  // would fail; 1.5 lies beyond the corner at about 1.41.
  EXPECT_EQ(hit({10 + 1.5f, 0, -5}), nullptr);
  EXPECT_EQ(hit({10, 0, 0.5f}), nullptr) << "a ray starting inside does not hit";
}

TEST_F(RaycastTest, LayerMaskFilters) {
  SceneObject& a = box("A", {0, 0, 1}, {1, 1, 0});
  a.setLayer(5);
  SceneObject& b = box("B", {0, 0, 2}, {1, 1, 0});
  // The mask has all bits but that of layer 5, so the nearer box is passed by.
  auto h = raycast(scene, Ray{{0, 0, 0}, {0, 0, 1}}, 100, ~(1u << 5));
  ASSERT_TRUE(h);
  EXPECT_EQ(h->object, &b);
  // With a reach of 1.5 the second box at distance 2 is too far, and the nearer one is still
  // masked out.
  EXPECT_FALSE(raycast(scene, Ray{{0, 0, 0}, {0, 0, 1}}, 1.5f, ~(1u << 5)));
}

}  // namespace

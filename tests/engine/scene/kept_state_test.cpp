// What the scene keeps between queries instead of working it out again (world
// matrices, active-in-scene, components by type) follows every change.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::SceneFixture;

namespace {

class Marker : public Component {
 public:
  ENGINE_COMPONENT(Marker)
};
class Other : public Component {
 public:
  ENGINE_COMPONENT(Other)
};

std::vector<Marker*> listed(const Scene& scene) {
  std::vector<Marker*> out;
  for (Marker* m : scene.componentsOf<Marker>()) out.push_back(m);
  return out;
}

TEST_F(SceneFixture, WorldMatricesFollowMovesOfTheObjectAndOfEveryAncestor) {
  SceneObject& root = scene.createObject("Root");
  SceneObject& middle = scene.createObject("Middle", &root);
  SceneObject& leaf = scene.createObject("Leaf", &middle);
  SceneObject& elsewhere = scene.createObject("Elsewhere");
  elsewhere.setLocalPosition({0, 100, 0});
  const auto leafX = [&] { return leaf.localToWorld().transformPoint({0, 0, 0}).x; };
  EXPECT_FLOAT_EQ(leafX(), 0);

  root.setLocalPosition({5, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 5);
  middle.setLocalScale({2, 2, 2});
  leaf.setLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 7);
  root.setLocalEulerAngles({0, 0, 180});
  EXPECT_NEAR(leafX(), 3, 1e-5);
  middle.setParent(&elsewhere);
  EXPECT_FLOAT_EQ(leafX(), 2);
  EXPECT_FLOAT_EQ(leaf.position().y, 100);
  elsewhere.setPosition({-1, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 1);
  leaf.setParent(&root, true);
  EXPECT_NEAR(leafX(), 1, 1e-5);
  root.setLocalPosition({6, 0, 0});
  EXPECT_NEAR(leafX(), 2, 1e-5);
}

TEST_F(SceneFixture, ActiveInSceneFollowsAncestorsAndParents) {
  SceneObject& root = scene.createObject("Root");
  SceneObject& middle = scene.createObject("Middle", &root);
  SceneObject& leaf = scene.createObject("Leaf", &middle);
  SceneObject& off = scene.createObject("Off");
  off.setActive(false);

  root.setActive(false);
  EXPECT_FALSE(leaf.activeInScene());
  middle.setActive(false);
  root.setActive(true);
  EXPECT_FALSE(leaf.activeInScene()) << "its parent is still off";
  middle.setActive(true);
  EXPECT_TRUE(leaf.activeInScene());

  SceneObject& born = scene.createObject("Born", &off);
  EXPECT_FALSE(born.activeInScene()) << "made under an inactive parent";
  middle.setParent(&off);
  EXPECT_FALSE(leaf.activeInScene());
  born.setParent(&root);
  EXPECT_TRUE(born.activeInScene());
  off.setActive(true);
  EXPECT_TRUE(leaf.activeInScene());
}

TEST_F(SceneFixture, ComponentsOfATypeAreListedInCreationOrderWhileTheyLive) {
  SceneObject& a = scene.createObject("A");
  SceneObject& b = scene.createObject("B");
  Marker& first = a.addComponent<Marker>();
  b.addComponent<Other>();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&first}));

  SceneObject& child = scene.createObject("Child", &b);
  Marker& second = child.addComponent<Marker>();
  Marker& third = a.addComponent<Marker>();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&first, &second, &third})) << "added after the first listing";

  a.destroyComponent(first);
  frame();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&second, &third}));
  scene.destroy(b);
  frame();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&third}));
  EXPECT_EQ(scene.componentsOf<Other>().size(), 0u);
}

}  // namespace

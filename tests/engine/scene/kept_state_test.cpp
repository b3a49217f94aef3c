// What the scene keeps between queries instead of working it out again (world
// matrices, active-in-scene, components by type) follows every change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::SceneFixture;

namespace {

// Marker and Other carry no behaviour; they exist so that components can be looked up by type and
// told apart.
class Marker : public Component {
 public:
  ENGINE_COMPONENT(Marker)
};
class Other : public Component {
 public:
  ENGINE_COMPONENT(Other)
};

// Switches its own object off when it wakes, if told to.
class OffOnAwake : public Marker {
 public:
  explicit OffOnAwake(bool off) : off_(off) {}

 protected:
  void awake() override {
    // Changes the active state from inside the component's own callback, a moment at which a kept
    // list could easily miss it.
    if (off_) object().setActive(false);
  }

 private:
  bool off_;
};

// Copies the scene's list into plain pointers, so comparisons cover which components are listed
// and in what order.
std::vector<Marker*> listed(const Scene& scene) {
  std::vector<Marker*> out;
  for (Marker* m : scene.componentsOf<Marker>()) out.push_back(m);
  return out;
}

// The same for the list the scene keeps of enabled components, the one under test below.
std::vector<Marker*> listedEnabled(const Scene& scene) {
  std::vector<Marker*> out;
  for (Marker* m : scene.enabledComponentsOf<Marker>()) out.push_back(m);
  return out;
}

// Works the answer out afresh by asking each listed component, without the kept enabled list. The
// order of componentsOf() is preserved, so a component in the wrong place counts as an error too.
std::vector<Marker*> activeAndEnabled(const Scene& scene) {
  std::vector<Marker*> out;
  for (Marker* m : scene.componentsOf<Marker>())
    if (m->isActiveAndEnabled()) out.push_back(m);
  return out;
}

TEST_F(SceneFixture, WorldMatricesFollowMovesOfTheObjectAndOfEveryAncestor) {
  SceneObject& root = scene.createObject("Root");
  SceneObject& middle = scene.createObject("Middle", &root);
  SceneObject& leaf = scene.createObject("Leaf", &middle);
  SceneObject& elsewhere = scene.createObject("Elsewhere");
  elsewhere.setLocalPosition({0, 100, 0});
  // Reads the leaf's world position anew at each call. Calling it between the changes matters: a
  // matrix kept from the previous query would then show up as a stale value.
  const auto leafX = [&] { return leaf.localToWorld().transformPoint({0, 0, 0}).x; };
  EXPECT_FLOAT_EQ(leafX(), 0);

  root.setLocalPosition({5, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 5);
  // The leaf's offset of 1 is doubled by its parent, so x becomes 5 + 2 = 7.
  middle.setLocalScale({2, 2, 2});
  leaf.setLocalPosition({1, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 7);
  // Half a turn about z flips the offset of 2 to the other side: 5 - 2 = 3.
  root.setLocalEulerAngles({0, 0, 180});
  EXPECT_NEAR(leafX(), 3, 1e-5);
  // Without the second argument the local values are kept, so the leaf lands at 0 + 2 = 2 and
  // takes on the new ancestor's height of 100.
  middle.setParent(&elsewhere);
  EXPECT_FLOAT_EQ(leafX(), 2);
  EXPECT_FLOAT_EQ(leaf.position().y, 100);
  // Moving the top object to -1 gives -1 + 2 = 1, two levels further down.
  elsewhere.setPosition({-1, 0, 0});
  EXPECT_FLOAT_EQ(leafX(), 1);
  // With true the world position stays at 1 and the local values adapt. The root's move from 5 to
  // 6 below then carries the leaf along to 2.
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
  // Now two ancestors are off. Switching the root back on must not wake the leaf while the nearer
  // one is still off.
  middle.setActive(false);
  root.setActive(true);
  EXPECT_FALSE(leaf.activeInScene()) << "its parent is still off";
  middle.setActive(true);
  EXPECT_TRUE(leaf.activeInScene());

  SceneObject& born = scene.createObject("Born", &off);
  EXPECT_FALSE(born.activeInScene()) << "made under an inactive parent";
  // Changing the parent alone has to update the whole branch: the leaf's own flag and its direct
  // parent are untouched.
  middle.setParent(&off);
  EXPECT_FALSE(leaf.activeInScene());
  born.setParent(&root);
  EXPECT_TRUE(born.activeInScene());
  // Switching on the new ancestor must reach the leaf two levels below.
  off.setActive(true);
  EXPECT_TRUE(leaf.activeInScene());
}

TEST_F(SceneFixture, ComponentsOfATypeAreListedInCreationOrderWhileTheyLive) {
  SceneObject& a = scene.createObject("A");
  SceneObject& b = scene.createObject("B");
  Marker& first = a.addComponent<Marker>();
  b.addComponent<Other>();
  // Queries before more markers are added, so a list kept from this call has to grow afterwards.
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&first}));

  SceneObject& child = scene.createObject("Child", &b);
  Marker& second = child.addComponent<Marker>();
  // Goes on the older object but is created last, so it belongs at the end: order follows the
  // components, not their objects.
  Marker& third = a.addComponent<Marker>();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&first, &second, &third})) << "added after the first listing";

  a.destroyComponent(first);
  // The removal is checked once a frame has passed.
  frame();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&second, &third}));
  // Takes the child and its marker along, as well as the Other component on the object itself.
  scene.destroy(b);
  frame();
  EXPECT_EQ(listed(scene), (std::vector<Marker*>{&third}));
  EXPECT_EQ(scene.componentsOf<Other>().size(), 0u);
}

TEST_F(SceneFixture, TheEnabledListIsTheActiveAndEnabledComponentsAfterEveryChange) {
  SceneObject& root = scene.createObject("Root");
  SceneObject& left = scene.createObject("Left", &root);
  SceneObject& right = scene.createObject("Right", &root);
  SceneObject& leaf = scene.createObject("Leaf", &left);
  Marker& a = root.addComponent<Marker>();
  leaf.addComponent<Marker>();
  Marker& c = right.addComponent<Marker>();
  EXPECT_EQ(listedEnabled(scene).size(), 3u);

  // A named change to the scene; the name tells which one broke the list.
  struct Step {
    std::string what;
    std::function<void()> apply;
  };
  // The steps run on the same objects and build on each other, so their order matters. The leaf,
  // for instance, moves under the right branch before the left one is destroyed, so its marker
  // outlives that step.
  const std::vector<Step> steps{
      {"a component disabled", [&] { a.setEnabled(false); }},
      {"a branch switched off", [&] { left.setActive(false); }},
      {"an object switched on under an inactive parent", [&] { leaf.setActive(true); }},
      {"the branch on again", [&] { left.setActive(true); }},
      {"the component enabled again, in its place", [&] { a.setEnabled(true); }},
      {"moved under an inactive parent",
       [&] {
         right.setActive(false);
         leaf.setParent(&right);
       }},
      {"a parent switched on", [&] { right.setActive(true); }},
      {"one switching its object off as it wakes",
       [&] {
         scene.createObject("Shy", &root).addComponent<OffOnAwake>(true);
         scene.createObject("Bold", &left).addComponent<OffOnAwake>(false);
       }},
      {"added disabled",
       [&] {
         Marker& d = root.addComponent<Marker>();
         d.setEnabled(false);
       }},
      {"a component destroyed", [&] { right.destroyComponent(c); }},
      {"an object destroyed", [&] { scene.destroy(left); }},
      {"the frame ends", [&] { frame(); }},
      {"a component destroyed with its object",
       [&] {
         // The right branch's own marker is already gone by now; what goes with it here is the
         // leaf moved under it earlier.
         scene.destroy(right);
         frame();
       }},
  };
  for (const Step& step : steps) {
    step.apply();
    // Compared after each step and not only at the end, so the list must also be right between
    // destroy() and the end of the frame.
    EXPECT_EQ(listedEnabled(scene), activeAndEnabled(scene)) << step.what;
  }
}

}  // namespace

/*
 * Checks when a scene notifies its components: on waking, enabling, updating, disabling and
 * destruction, along with lookup by name, errors in callbacks and reparenting. Most tests attach a
 * Recorder, which appends "tag:event" strings to the fixture's journal, then step the scene with
 * frame() and compare what take() returns. As take() also empties the journal, an expectation
 * covers just what happened since the last take(), and a bare take() throws setup entries away.
 * The "render" entry is written by frame() itself and marks the border between late updates and
 * the end of the frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::SceneFixture;

namespace {

// Writes every notification it gets into a shared journal.
class Recorder : public Component {
 public:
  ENGINE_COMPONENT(Recorder)
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

  // Runs after "enable" is noted, so whatever it sets off lands behind that entry. It stays set
  // and runs on each enable.
  std::function<void()> onEnableHook;

 protected:
  void awake() override { note("awake"); }
  void onEnable() override {
    note("enable");
    if (onEnableHook) onEnableHook();
  }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onPause(bool paused) override { note(paused ? "pause" : "resume"); }

 private:
  void note(const char* what) { journal_.push_back(tag_ + ":" + what); }
  // Borrowed, so that several recorders write into one list and their order relative to each other
  // can be compared.
  std::vector<std::string>& journal_;
  std::string tag_;
};

// A recorder that runs a hook after noting its update.
class Switcher : public Recorder {
 public:
  using Recorder::Recorder;
  std::function<void()> onUpdate;

 protected:
  void update() override {
    Recorder::update();
    // The hook is taken out of the member before it is called, so it runs for one update only and
    // later frames show the settled state.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
};

TEST_F(SceneFixture, NotificationsFollowTheLifecycleOrder) {
  SceneObject& root = scene.createObject("Root");
  root.addComponent<Recorder>(journal, "r");
  EXPECT_EQ(take(), (Journal{"r:awake", "r:enable"}));
  frame();
  EXPECT_EQ(take(), (Journal{"r:start", "r:update", "r:late", "render"}));
  frame();
  EXPECT_EQ(take(), (Journal{"r:update", "r:late", "render"}));
  scene.notifyPause(true);
  scene.notifyPause(false);
  EXPECT_EQ(take(), (Journal{"r:pause", "r:resume"}));
  scene.destroy(root);
  EXPECT_TRUE(take().empty()) << "destruction waits for the end of the frame";
  frame();
  // The condemned object still gets its whole frame, because frame() calls flushDestroyed() as its
  // last step. Disable comes before destroy.
  EXPECT_EQ(take(), (Journal{"r:update", "r:late", "render", "r:disable", "r:destroy"}));
  EXPECT_TRUE(scene.roots().empty());
  EXPECT_TRUE(scene.components().empty());
}

TEST_F(SceneFixture, ActivationCascadesOnlyWhereActiveInSceneChanges) {
  SceneObject& a = scene.createObject("A");
  SceneObject& b = scene.createObject("B", &a);
  SceneObject& c = scene.createObject("C", &b);
  // A goes off before the components are added; under an active parent addComponent() would wake
  // and enable them at once.
  a.setActive(false);
  b.addComponent<Recorder>(journal, "b");
  c.addComponent<Recorder>(journal, "c");
  EXPECT_TRUE(take().empty()) << "nothing wakes under an inactive parent";

  c.setActive(false);
  a.setActive(true);
  EXPECT_EQ(take(), (Journal{"b:awake", "b:enable"})) << "C is still off by itself";
  EXPECT_FALSE(c.activeInScene());

  c.setActive(true);
  EXPECT_EQ(take(), (Journal{"c:awake", "c:enable"}));
  a.setActive(false);
  EXPECT_EQ(take(), (Journal{"b:disable", "c:disable"})) << "parents before children";
  a.setActive(false);
  c.setActive(false);
  EXPECT_TRUE(take().empty()) << "no change in active-in-scene, no notification";
  // C was switched off by itself while A was off, so turning A back on reaches only B.
  a.setActive(true);
  EXPECT_EQ(take(), (Journal{"b:enable"})) << "awake only once";
}

TEST_F(SceneFixture, DisabledComponentAwakesButIsNotEnabledOrUpdated) {
  SceneObject& o = scene.createObject("O");
  // The object is off first so that setEnabled(false) arrives before the component wakes.
  // Otherwise "enable" would already be in the journal.
  o.setActive(false);
  auto& r = o.addComponent<Recorder>(journal, "r");
  r.setEnabled(false);
  o.setActive(true);
  frame();
  EXPECT_EQ(take(), (Journal{"r:awake", "render"}));
  r.setEnabled(true);
  frame();
  // Start is held back until the first frame in which the component is enabled, however long ago
  // it woke.
  EXPECT_EQ(take(), (Journal{"r:enable", "r:start", "r:update", "r:late", "render"}));
}

TEST_F(SceneFixture, AnUpdateThatSwitchesOthersIsSeenByTheRestOfTheFrame) {
  SceneObject& o = scene.createObject("O");
  // The tags differ from the variable names. Updates run in the order of adding, d, a, b, c, so
  // the switcher "a" has one component behind it and two ahead.
  auto& before = o.addComponent<Recorder>(journal, "d");
  auto& switcher = o.addComponent<Switcher>(journal, "a");
  auto& next = o.addComponent<Recorder>(journal, "b");
  auto& later = o.addComponent<Recorder>(journal, "c");
  frame();
  // These go off only after a full frame, so their "start" is already spent and can't appear in
  // the lists below.
  later.setEnabled(false);
  before.setEnabled(false);
  take();
  switcher.onUpdate = [&] {
    next.setEnabled(false);
    later.setEnabled(true);
    before.setEnabled(true);
    scene.createObject("E").addComponent<Recorder>(journal, "e");
  };
  frame();
  // The switch happens during a's update. b is ahead and now off, so it gets no update; c is ahead
  // and now on, so it updates in this same frame. d was already passed and gets only its late
  // update, while e wakes at once but starts, updates and late-updates from the next frame on.
  EXPECT_EQ(take(), (Journal{"a:update", "b:disable", "c:enable", "d:enable", "e:awake", "e:enable", "c:update",
                             "d:late", "a:late", "c:late", "render"}))
      << "those passed wait for the next frame, those ahead go on as they are now, the new for the next frame";
  frame();
  EXPECT_EQ(take(), (Journal{"e:start", "d:update", "a:update", "c:update", "e:update", "d:late", "a:late", "c:late",
                             "e:late", "render"}));
}

TEST_F(SceneFixture, SwitchingAnotherObjectOffInsideOnEnableIsSafe) {
  SceneObject& screenA = scene.createObject("ScreenA");
  SceneObject& screenB = scene.createObject("ScreenB");
  screenB.addComponent<Recorder>(journal, "b");
  auto& a = screenA.addComponent<Recorder>(journal, "a");
  // A has woken by now, so switching it on later notes "a:enable" alone. The hook runs inside that
  // call, which puts b's entry right behind it.
  screenA.setActive(false);
  take();
  // Entering screen A switches screen B off, as screens do.
  a.onEnableHook = [&] { screenB.setActive(false); };
  screenA.setActive(true);
  EXPECT_EQ(take(), (Journal{"a:enable", "b:disable"}));
}

TEST_F(SceneFixture, FindsByNameAndPathSuffix) {
  SceneObject& ui = scene.createObject("UI");
  SceneObject& cam = scene.createObject("Camera", &ui);
  SceneObject& button = scene.createObject("Button", &cam);
  SceneObject& gallery = scene.createObject("Gallery", &ui);
  SceneObject& other = scene.createObject("Button", &gallery);
  gallery.setActive(false);

  EXPECT_EQ(scene.find("Button"), &button);
  EXPECT_EQ(scene.findByPath("/UI/Gallery/Button"), &other);
  EXPECT_EQ(scene.findByPathSuffix("Button", false).size(), 2u);
  // With true, objects that are not active in the scene are left out. The second Button is on by
  // itself but sits under the inactive Gallery.
  EXPECT_EQ(scene.findByPathSuffix("Button", true), (std::vector<SceneObject*>{&button}));
  EXPECT_EQ(scene.findByPathSuffix("Camera/Button", false), (std::vector<SceneObject*>{&button}));
  EXPECT_TRUE(scene.findByPathSuffix("tton", false).empty()) << "suffixes match whole names";
  EXPECT_EQ(ui.findChild("Gallery/Button"), &other);
  EXPECT_EQ(button.path(), "/UI/Camera/Button");
}

TEST_F(SceneFixture, DestroyingAParentTakesItsChildrenAndComponents) {
  SceneObject& p = scene.createObject("P");
  SceneObject& c = scene.createObject("C", &p);
  p.addComponent<Recorder>(journal, "p");
  c.addComponent<Recorder>(journal, "c");
  // C is condemned twice, by itself and through its parent, yet its component must hear of its
  // destruction once.
  scene.destroy(c);
  scene.destroy(p);
  take();
  frame();
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "c:destroy"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "p:destroy"), 1);
  EXPECT_TRUE(scene.roots().empty());
}

TEST_F(SceneFixture, ExceptionInACallbackEndsOnlyThatCall) {
  struct Thrower : Component {
    ENGINE_COMPONENT(Thrower)
    int updates = 0;
    void update() override {
      ++updates;
      throw std::runtime_error("native call failed");
    }
  };
  SceneObject& o = scene.createObject("O");
  auto& t = o.addComponent<Thrower>();
  // Added after the Thrower, so its update runs only if the exception does not break off the
  // scene's loop. The Thrower's own count of two shows that an error does not switch a component
  // off either.
  auto& r = o.addComponent<Recorder>(journal, "r");
  (void)r;
  frame();
  frame();
  EXPECT_EQ(t.updates, 2);
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "r:update"), 2);
  EXPECT_TRUE(log.contains("Thrower.update on /O: native call failed"));
}

TEST_F(SceneFixture, ReparentingKeepsWorldTransformWhenAsked) {
  SceneObject& a = scene.createObject("A");
  a.setLocalPosition({10, 0, 0});
  a.setLocalScale({2, 2, 2});
  SceneObject& b = scene.createObject("B");
  b.setLocalPosition({4, 2, 0});
  // Keeping the world position means solving for the local one: (4 - 10) / 2 = -3 on x. The local
  // scale becomes 1 / 2, so the world scale stays 1.
  b.setParent(&a, true);
  EXPECT_NEAR(b.position().x, 4, 1e-5);
  EXPECT_NEAR(b.localPosition().x, -3, 1e-5);
  EXPECT_NEAR(b.lossyScale().x, 1, 1e-5);
  // With false the local values are kept instead, so without a parent the local x of -3 becomes
  // the world x.
  b.setParent(nullptr, false);
  EXPECT_NEAR(b.position().x, -3, 1e-5);
}

}  // namespace

/*
 * Drives the Animation component frame by frame and checks poses, events and log lines. Clips are
 * written as text, parsed, and added to an object that also carries a Listener, which records the
 * events sent to it. A frame lasts 1/60 s, so the expected values follow from the frame count and
 * the slope of each curve. Most tests use the shared root with its child label; a few create
 * further objects.
 */
#include <gtest/gtest.h>

#include "engine/animation/animation.h"
#include "engine/animation/clip_parser.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/graphics/sprite_renderer.h"
#include "engine/graphics/text_mesh.h"
#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::SceneFixture;

namespace {

// Writes down the clip events it receives; "Next" also starts another clip.
class Listener : public Component {
 public:
  ENGINE_COMPONENT(Listener)
  std::vector<std::string> heard;
  // Name of the clip that Next starts; when empty, Next just records that it was called.
  std::string startOnNext;

  // The frame number goes into the record, so a test can tell in which frame the event arrived,
  // not just that it did.
  void Step() { heard.push_back("Step@" + std::to_string(object().scene().clock().frame)); }
  void Count(int n) { heard.push_back("Count " + std::to_string(n)); }
  void Next() {
    heard.push_back("Next");
    if (!startOnNext.empty()) object().getComponent<Animation>()->play(startOnNext);
  }
  const MessageTable* messages() const override {
    static const MessageTable table = MessageTable::of<Listener>()
                                          .on("Step", &Listener::Step)
                                          .on("Count", &Listener::Count)
                                          .on("Next", &Listener::Next)
                                          .build();
    return &table;
  }
};

struct AnimationTest : SceneFixture {
  SceneObject& root = scene.createObject("Title");
  SceneObject& label = scene.createObject("Label", &root);
  Animation& animation = root.addComponent<Animation>();
  Listener& listener = root.addComponent<Listener>();

  // The clip texts here carry no name line, so the parser names each clip after its file: "slide"
  // becomes slide.clip and can be played as "slide". The log's last line explains a failed parse.
  ClipPtr add(const std::string& name, const std::string& text) {
    ClipPtr clip = parseClip(text, name + ".clip", log);
    EXPECT_TRUE(clip) << log.recent().back();
    animation.addClip(clip);
    return clip;
  }
};

TEST_F(AnimationTest, ShowsTheFirstPoseAtOnceAndStopsAtTheEndOfAOnceClip) {
  add("slide", "length 0.5\ncurve position.x linear\n0 10\n0.5 0\n");
  root.setLocalPosition({99, 100, 3});
  ASSERT_TRUE(animation.play("slide"));
  EXPECT_EQ(root.localPosition(), (Vec3{10, 100, 3}));  // only the animated axis moves
  // 15 frames are 0.25 s, half of the clip, so x has gone from 10 to 5.
  frames(15);
  EXPECT_NEAR(root.localPosition().x, 5, 1e-3);
  EXPECT_EQ(animation.playingClip(), "slide");
  EXPECT_NEAR(animation.time(), 0.25, 1e-6);
  frames(15);
  EXPECT_FLOAT_EQ(root.localPosition().x, 0);
  EXPECT_FALSE(animation.isPlaying());
  EXPECT_EQ(animation.playingClip(), "");
  frames(5);
  EXPECT_FLOAT_EQ(root.localPosition().x, 0);  // the last pose stays
}

TEST_F(AnimationTest, SpeedScalesTimeAndPlayRestarts) {
  add("slide", "curve position.x linear\n0 0\n1 60\n");
  animation.speed = 2;
  animation.play("slide");
  // 10 frames at double speed are 1/3 s of clip time, and at 60 units a second that makes 20.
  frames(10);
  EXPECT_NEAR(root.localPosition().x, 20, 1e-3);
  animation.play("slide");
  EXPECT_FLOAT_EQ(root.localPosition().x, 0);
}

TEST_F(AnimationTest, DrivesChildrenRotationScaleColourAndActiveState) {
  label.addComponent<TextMesh>();
  SceneObject& icon = scene.createObject("Icon", &label);
  icon.addComponent<SpriteRenderer>();
  SceneObject& plate = scene.createObject("Plate", &root);
  plate.addComponent<QuadRenderer>(makeMaterial());
  // Paths start at the object that holds the Animation, so Label/Icon is a grandchild. The colour
  // curves reach a text, a sprite and a material through the same property names.
  add("all", R"(length 1
curve rotation.z linear on Label
0 0
1 90
curve scale.y linear on Label/Icon
0 1
1 3
curve color.a linear on Label
0 0
1 1
curve color.g linear on Label/Icon
0 1
1 0
curve color.r linear on Plate
0 1
1 0.5
curve active constant on Plate
0 1
0.5 0
)");
  animation.play("all");
  // Half a second in, the linear curves are halfway: 45 degrees, scale 2, red 0.75. The constant
  // curve has held 1 until its key at 0.5, which this frame reaches, so the plate is already off.
  frames(30);
  EXPECT_NEAR(label.localEulerAngles().z, 45, 1e-3);
  EXPECT_NEAR(icon.localScale().y, 2, 1e-3);
  EXPECT_NEAR(label.getComponent<TextMesh>()->color.a, 0.5, 1e-3);
  EXPECT_NEAR(icon.getComponent<SpriteRenderer>()->color.g, 0.5, 1e-3);
  EXPECT_NEAR(plate.getComponent<QuadRenderer>()->material->color.r, 0.75, 1e-3);
  EXPECT_FALSE(plate.activeSelf());
  EXPECT_TRUE(log.recent().empty());
}

TEST_F(AnimationTest, ACurveWithNothingToDriveLogsOneLineAndTheRestPlays) {
  add("partly", "curve position.y linear\n0 0\n1 6\ncurve color.a on Label\n0 0\n1 1\ncurve scale.x on Missing\n0 1\n");
  animation.play("partly");
  frames(30);
  EXPECT_NEAR(root.localPosition().y, 3, 1e-3);
  // Two lines after 30 frames: each curve without a target is reported once, not again in every
  // frame.
  ASSERT_EQ(log.recent().size(), 2u);
  EXPECT_EQ(log.recent()[0],
            "warning: clip partly on /Title: /Title/Label has no sprite, text or material for color.a; that curve is "
            "left out");
  EXPECT_EQ(log.recent()[1], "warning: clip partly on /Title: no object Missing for scale.x; that curve is left out");
}

TEST_F(AnimationTest, EventsReachTheObjectInTimeOrderAtLoopBoundaries) {
  add("tick", "length 0.5\nwrap loop\nevent 0 Step\nevent 0.25 Count 2\n");
  animation.play("tick");
  frames(30);  // 30 frames of 1/60 s: 0.5 s, the start of the second cycle
  // The event at time 0 arrives with the first frame, not inside play. Frame 30 ends exactly on
  // the loop boundary, and the new cycle's event belongs to that frame, not to the next.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Step@1", "Count 2", "Step@30"}));
}

TEST_F(AnimationTest, AnEventThatStartsAnotherClipEndsTheStep) {
  add("first", "length 0.1\nevent 0.05 Next\nevent 0.05 Count 1\ncurve position.x\n0 0\n0.1 1\n");
  add("second", "curve position.x linear\n0 50\n1 110\n");
  listener.startOnNext = "second";
  animation.play("first");
  frames(3);  // the event at 0.05 s
  // Both events lie at 0.05 s, but the first one switches clips, so the old clip's remaining event
  // is dropped.
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Next"}));
  EXPECT_EQ(animation.playingClip(), "second");
  // The old clip's position curve must not write over the new clip's first pose, which would leave
  // x near 0.5 instead of 50.
  EXPECT_FLOAT_EQ(root.localPosition().x, 50);
  frame();
  EXPECT_NEAR(root.localPosition().x, 51, 1e-3);
}

// Plays a clip from its update, before the animation's own update runs.
class Starter : public Component {
 public:
  ENGINE_COMPONENT(Starter)
  std::string clip;
  void update() override {
    // Emptying the name as it is read makes this play once. Otherwise the clip would restart in
    // each frame and x would never leave 0.
    if (!clip.empty()) object().getComponent<Animation>()->play(std::exchange(clip, {}));
  }
};

TEST_F(AnimationTest, AClipStartedDuringAFrameShowsItsFirstPoseInThatFrame) {
  SceneObject& o = scene.createObject("Early");
  // Added before the Animation on purpose: the test needs this update to run first, so that the
  // Animation still has its own update ahead of it in the same frame.
  Starter& starter = o.addComponent<Starter>();
  Animation& early = o.addComponent<Animation>();
  early.addClip(parseClip("curve position.x linear\n0 0\n1 60\n", "slide.clip", log));
  starter.clip = "slide";
  frame();
  // Had the Animation's update advanced the new clip at once, x would be 1 here and the first pose
  // would never be seen.
  EXPECT_FLOAT_EQ(o.localPosition().x, 0);
  frame();
  EXPECT_NEAR(o.localPosition().x, 1, 1e-3);
}

TEST_F(AnimationTest, AZeroLengthClipShowsItsPoseFiresItsEventsAndEnds) {
  // With no length given, the latest key or event sets it, and both are at 0.
  add("snap", "curve scale.x\n0 4\nevent 0 Step\n");
  animation.play("snap");
  EXPECT_FLOAT_EQ(root.localScale().x, 4);
  // Further frames show that the event isn't repeated once the clip has ended.
  frames(3);
  EXPECT_EQ(listener.heard, (std::vector<std::string>{"Step@1"}));
  EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, SwitchingTheObjectOffStopsTheClip) {
  add("slide", "curve position.x linear\n0 0\n1 60\n");
  animation.play("slide");
  frames(10);
  root.setActive(false);
  EXPECT_FALSE(animation.isPlaying());
  root.setActive(true);
  // Switching the object on again doesn't resume the clip: resuming would have brought x to 15.
  frames(5);
  EXPECT_NEAR(root.localPosition().x, 10, 1e-3);  // where it stopped
}

TEST_F(AnimationTest, RefusesUnknownClipsAndInactiveObjectsWithALogLine) {
  add("slide", "curve position.x\n0 1\n");
  EXPECT_FALSE(animation.play(""));
  root.setActive(false);
  EXPECT_FALSE(animation.play("slide"));
  EXPECT_EQ(log.recent(), (std::vector<std::string>{
                              "warning: Animation on /Title cannot play \"\": it has no such clip",
                              "warning: Animation on /Title cannot play \"slide\": it is not active",
                          }));
}

TEST_F(AnimationTest, ADestroyedChildIsDroppedFromAPlayingClip) {
  SceneObject& other = scene.createObject("Other", &root);
  add("both", "curve position.x linear on Label\n0 0\n1 60\ncurve position.x linear on Other\n0 0\n1 60\n");
  animation.play("both");
  // The clip has to be running before the child goes, so that both curves already have their
  // targets.
  frames(2);
  scene.destroy(label);
  frames(10);  // would touch freed memory if the clip kept its old targets
  // 2 + 10 frames at one unit each: the surviving curve keeps its pace through the removal.
  EXPECT_NEAR(other.localPosition().x, 12, 1e-3);
  EXPECT_TRUE(log.recent().empty());
}

}  // namespace

/*
 * Checks how an Animator moves between named states, each of which plays one clip. States are
 * added while the object is off; switching it on enters the first one, and from then on flags and
 * clip ends choose the next. The tests read the current state and the pose after a counted number
 * of 1/60 s frames.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/animation/clip_parser.h"
#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::SceneFixture;

namespace {

struct AnimatorTest : SceneFixture {
  SceneObject& caption = scene.createObject("Caption");
  Animator& animator = caption.addComponent<Animator>();

  ClipPtr clip(const std::string& text) { return parseClip(text, "state.clip", log); }
};

TEST_F(AnimatorTest, EntersItsFirstStateWhenSwitchedOnAndStopsWhenSwitchedOff) {
  caption.setActive(false);
  animator.addState("textEffect", clip("curve scale.x linear\n0 1\n1 2\n"));
  caption.setActive(true);
  EXPECT_EQ(animator.currentState(), "textEffect");
  frames(30);
  EXPECT_NEAR(caption.localScale().x, 1.5, 1e-3);
  EXPECT_NEAR(animator.stateTime(), 0.5, 1e-6);
  // 30 frames have brought the scale to 1.5; playing the same state again shows its first pose at
  // once, without waiting for a frame.
  ASSERT_TRUE(animator.play("textEffect"));  // from its beginning again
  EXPECT_FLOAT_EQ(caption.localScale().x, 1);
  caption.setActive(false);
  EXPECT_FALSE(animator.isPlaying());
  // Switching off stops the playing but keeps the state's name, so isPlaying is the one to ask
  // whether anything runs.
  EXPECT_EQ(animator.currentState(), "textEffect");
}

TEST_F(AnimatorTest, FollowsFlagsAndClipEnds) {
  caption.setActive(false);
  animator.addState("hidden", clip("wrap loop\nlength 1\ncurve position.x\n0 0\n"));
  animator.addState("showing", clip("length 0.5\ncurve position.x linear\n0 0\n0.5 10\n"));
  animator.addState("shown", clip("wrap clamp-forever\ncurve position.x\n0 10\n"));
  // The fields are the state to leave, the state to enter, a flag and the value it must have. An
  // empty flag, as in the next transition, waits for the clip's end; an empty first field matches
  // whatever state is current.
  animator.addTransition({"hidden", "showing", "visible", true});
  animator.addTransition({"showing", "shown", "", true});
  animator.addTransition({"", "hidden", "visible", false});
  animator.addTransition({"", "nowhere", "visible", false});  // refused: no such state
  caption.setActive(true);
  frames(3);
  EXPECT_EQ(animator.currentState(), "hidden");  // the flag reads false until set, "any" never re-enters
  animator.setBool("visible", true);
  frame();
  EXPECT_EQ(animator.currentState(), "showing");
  // The clip of "showing" lasts 0.5 s, which is these 30 frames, and its end leads on to "shown"
  // without a flag.
  frames(30);
  EXPECT_EQ(animator.currentState(), "shown");
  EXPECT_FLOAT_EQ(caption.localPosition().x, 10);
  animator.setBool("visible", false);
  frame();
  EXPECT_EQ(animator.currentState(), "hidden");
  // Comparing the whole log also shows that the accepted transitions logged nothing.
  EXPECT_EQ(
      log.recent(),
      (std::vector<std::string>{"warning: Animator on /Caption: no state \"nowhere\" to go to; transition left out"}));
}

TEST_F(AnimatorTest, RefusesAStateItDoesNotHave) {
  EXPECT_FALSE(animator.play("textEffect"));
  EXPECT_TRUE(log.contains("Animator on /Caption cannot play \"textEffect\": it has no such state"));
}

}  // namespace

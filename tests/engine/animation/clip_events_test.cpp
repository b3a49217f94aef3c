/*
 * Checks which clip events a step of play time passes, and in what order, for the different wrap
 * modes. A table of steps runs against a clip with events at its start, middle and end; a last
 * test limits the work after a very long step. No scene is needed, since the function just fills a
 * list.
 */
#include <gtest/gtest.h>

#include "engine/animation/clip_events.h"

using namespace engine;

namespace {

struct EventCase {
  const char* what;
  WrapMode wrap;
  float length;
  // Play time since the clip began, not folded into one cycle: in a loop of length 1, 1.5 is the
  // middle of the second cycle.
  double from, to;
  // A step leaves out its start and includes its end, so that an event between two steps fires
  // once. The first step has no predecessor and must include time 0 itself.
  bool firstStep;
  std::vector<std::string> expected;
};

// Events "Start" at 0, "Half" at half the length (0 for a zero-length clip), "End" at the length.
AnimationClip clipWithEvents(WrapMode wrap, float length) {
  AnimationClip clip;
  clip.length = length;
  clip.wrap = wrap;
  clip.events = {{0, "Start", {}}, {length / 2, "Half", {}}, {length, "End", {}}};
  return clip;
}

TEST(ClipEvents, PassesEventsOnceEachTimeTheyAreReached) {
  using enum WrapMode;
  using V = std::vector<std::string>;
  // The step from 0.6 to 2.6 shows the loop order: End and Start at 1, Half at 1.5, End and Start
  // at 2, Half at 2.5. Ping-pong runs backwards from 1 to 2, so Half comes at 1.5 and each turning
  // point counts once.
  const std::vector<EventCase> cases = {
      {"the first step includes time 0", Once, 1, 0, 0, true, V{"Start"}},
      {"later steps leave their start out", Once, 1, 0, 0.4, false, V{}},
      {"an event on the step's end fires", Once, 1, 0.4, 0.5, false, V{"Half"}},
      {"the end of a once clip", Once, 1, 0.9, 1, false, V{"End"}},
      {"clamp forever passes the end once", ClampForever, 1, 1, 1, false, V{}},
      {"a loop's end and next start in one step", Loop, 1, 0.9, 1.1, false, V{"End", "Start"}},
      {"a loop step landing on the boundary", Loop, 1, 0.9, 1, false, V{"End", "Start"}},
      {"a loop step leaving the boundary", Loop, 1, 1, 1.1, false, V{}},
      {"a loop's second half way", Loop, 1, 1.4, 1.6, false, V{"Half"}},
      {"a loop over two cycles", Loop, 1, 0.6, 2.6, false, V{"End", "Start", "Half", "End", "Start", "Half"}},
      {"ping-pong turns once at the end", PingPong, 1, 0.9, 1.1, false, V{"End"}},
      {"ping-pong on its way back", PingPong, 1, 1.4, 1.6, false, V{"Half"}},
      {"ping-pong turns once at the start", PingPong, 1, 1.9, 2.1, false, V{"Start"}},
      {"zero length: all at the first step", Loop, 0, 0, 0, true, V{"Start", "Half", "End"}},
      {"zero length: never again", Loop, 0, 0, 5, false, V{}},
  };
  for (const EventCase& c : cases) {
    AnimationClip clip = clipWithEvents(c.wrap, c.length);
    // These point at events inside the clip, which must outlive the list.
    std::vector<const ClipEvent*> passed;
    eventsPassed(clip, c.from, c.to, c.firstStep, passed);
    std::vector<std::string> names;
    for (const ClipEvent* e : passed) names.push_back(e->method);
    EXPECT_EQ(names, c.expected) << c.what;
  }
}

TEST(ClipEvents, ALongStallReplaysOnlyTheLatestCycles) {
  AnimationClip clip = clipWithEvents(WrapMode::Loop, 0.01f);
  std::vector<const ClipEvent*> passed;
  eventsPassed(clip, 0, 100, false, passed);
  // 100 s of a 0.01 s clip are about 10,000 cycles with three events each. The bounds allow
  // between 180 and 195 events, a little over 60 cycles, so a stall can't flood the receiver.
  EXPECT_LE(passed.size(), 3u * 65);
  EXPECT_GT(passed.size(), 3u * 60);
}

}  // namespace

/*
 * Feeds an InputState one frame's events at a time and compares the resulting state as text.
 * Events wait in a queue until beginFrame() applies them in order, so each step is queueEvents(),
 * beginFrame(), then frameState(). Unknown keys and touch events that do not fit, such as moving a
 * touch that is not down, leave a warning in the log. The last test queues from a second thread
 * while the main one runs frames.
 */
#include "engine/devices/input_state.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace engine {
namespace {

const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "?";
}

// Searches with phaseName(), so the names are written down once. An unknown name fails the test
// but returns Began, letting the rest of the events be queued.
TouchPhase phaseNamed(const std::string& name) {
  for (TouchPhase phase :
       {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended, TouchPhase::Canceled})
    if (name == phaseName(phase)) return phase;
  ADD_FAILURE() << "no touch phase " << name;
  return TouchPhase::Began;
}

// Queues one frame's events: "press X Y", "move X Y", "release X Y",
// "touch ID PHASE X Y", "key+ NAME", "key- NAME", separated by ';'.
void queueEvents(InputState& input, const std::string& events) {
  std::stringstream lines(events);
  std::string line;
  while (std::getline(lines, line, ';')) {
    std::stringstream words(line);
    std::string verb, name;
    float x = 0, y = 0;
    int id = 0;
    words >> verb;
    // A branch is taken only when its numbers or names can be read as well, so "press 10" falls
    // through to the failure at the end. Blank parts between two ';' have no verb and are skipped.
    if (verb == "press" && words >> x >> y)
      input.pressPointer(x, y);
    else if (verb == "move" && words >> x >> y)
      input.movePointer(x, y);
    else if (verb == "release" && words >> x >> y)
      input.releasePointer(x, y);
    else if (verb == "touch" && words >> id >> name >> x >> y)
      input.touchEvent(id, phaseNamed(name), x, y);
    else if (verb == "key+" && words >> name)
      input.pressKey(name);
    else if (verb == "key-" && words >> name)
      input.releaseKey(name);
    else if (!verb.empty())
      ADD_FAILURE() << "bad event " << line;
  }
}

// The stream prints 3.0f as "3", where std::to_string would give "3.000000", so cases can use
// plain numbers.
std::string point(Vec2 p) {
  std::ostringstream text;
  text << p.x << "," << p.y;
  return text.str();
}

// The frame's state, e.g. "pointer down held 3,4 | touch 0 Began 3,4 +0,0 | key a down held".
std::string frameState(const InputState& input) {
  std::string text = "pointer ";
  if (input.pointerDown()) text += "down ";
  if (input.pointerUp()) text += "up ";
  if (input.pointerHeld()) text += "held ";
  text += point(input.pointerPosition());
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.touch(i);
    text += " | touch " + std::to_string(touch.id) + " " + phaseName(touch.phase) + " " + point(touch.position) + " +" +
            point(touch.deltaPosition);
  }
  // Just these four keys are looked at, in this order: "key- a; key+ back" prints back before a,
  // and any other key would not show up.
  for (std::string key : {"back", "space", "a", "z"}) {
    std::string flags = std::string(input.keyDown(key) ? " down" : "") + (input.keyUp(key) ? " up" : "") +
                        (input.keyHeld(key) ? " held" : "");
    if (!flags.empty()) text += " | key " + key + flags;
  }
  return text;
}

struct Frame {
  std::string events;
  std::string state;  // after beginFrame()
};

struct InputCase {
  std::string name;
  std::vector<Frame> frames;
};

// Touch deltas cover the whole frame, not the last event: from 3,4, moves to 5,5 and 6,8 in one
// frame give +3,4.
TEST(InputState, AppliesQueuedEventsFrameByFrame) {
  // A touch reports one phase a frame, so a second change waits: a tap shows Began now and Ended
  // next frame, while the pointer gives down and up at once. In the lift-and-return case the frame
  // shows Ended 1,1, and the new Began comes a frame later at 6,6, already holding its move, with
  // delta 0,0.
  const InputCase cases[] = {
      {"press and release in one frame give both",
       {{"press 10 20; release 12 22", "pointer down up 12,22"}, {"", "pointer 12,22"}}},
      {"press, drag, release",
       {{"press 1 1", "pointer down held 1,1"},
        {"move 5 6", "pointer held 5,6"},
        {"", "pointer held 5,6"},
        {"release 5 6", "pointer up 5,6"},
        {"", "pointer 5,6"}}},
      {"a second press while held is no new down",
       {{"press 1 1", "pointer down held 1,1"}, {"press 2 2", "pointer held 2,2"}}},
      {"touch 0 drives the pointer",
       {{"touch 0 Began 3 4", "pointer down held 3,4 | touch 0 Began 3,4 +0,0"},
        {"touch 0 Moved 5 5; touch 0 Moved 6 8", "pointer held 6,8 | touch 0 Moved 6,8 +3,4"},
        {"", "pointer held 6,8 | touch 0 Stationary 6,8 +0,0"},
        {"touch 0 Stationary 6 8", "pointer held 6,8 | touch 0 Stationary 6,8 +0,0"},
        {"touch 0 Ended 7 8", "pointer up 7,8 | touch 0 Ended 7,8 +1,0"},
        {"", "pointer 7,8"}}},
      {"other touches leave the pointer alone",
       {{"touch 1 Began 3 4; touch 2 Began 9 9", "pointer 0,0 | touch 1 Began 3,4 +0,0 | touch 2 Began 9,9 +0,0"},
        {"touch 1 Canceled 3 4; touch 2 Moved 9 10",
         "pointer 0,0 | touch 1 Canceled 3,4 +0,0 | touch 2 Moved 9,10 +0,1"},
        {"", "pointer 0,0 | touch 2 Stationary 9,10 +0,0"}}},
      {"a tap within one frame reports Began, then Ended the next frame",
       {{"touch 0 Began 3 4; touch 0 Ended 3 4", "pointer down up 3,4 | touch 0 Began 3,4 +0,0"},
        {"", "pointer 3,4 | touch 0 Ended 3,4 +0,0"},
        {"", "pointer 3,4"}}},
      {"a touch lifted and put down again in one frame",
       {{"touch 0 Began 0 0", "pointer down held 0,0 | touch 0 Began 0,0 +0,0"},
        {"touch 0 Ended 1 1; touch 0 Began 5 5; touch 0 Moved 6 6",
         "pointer down up held 6,6 | touch 0 Ended 1,1 +1,1"},
        {"", "pointer held 6,6 | touch 0 Began 6,6 +0,0"},
        {"", "pointer held 6,6 | touch 0 Stationary 6,6 +0,0"}}},
      {"keys go down, stay held, come up",
       {{"key+ a", "pointer 0,0 | key a down held"},
        {"key+ a", "pointer 0,0 | key a held"},
        {"", "pointer 0,0 | key a held"},
        {"key- a; key+ back", "pointer 0,0 | key back down held | key a up"},
        {"key- back", "pointer 0,0 | key back up"},
        {"", "pointer 0,0"}}},
      {"a key pressed and released in one frame gives both",
       {{"key+ space; key- space", "pointer 0,0 | key space down up"}, {"", "pointer 0,0"}}},
      {"a release without a press is nothing", {{"release 4 4; key- z", "pointer 4,4"}}},
  };
  for (const auto& c : cases) {
    Log log(16, false);
    InputState input(log);
    for (std::size_t i = 0; i < c.frames.size(); ++i) {
      queueEvents(input, c.frames[i].events);
      input.beginFrame();
      EXPECT_EQ(frameState(input), c.frames[i].state) << c.name << ", frame " << i;
    }
    // Holds for the last case too: releasing what is not down gives no up and no warning, though
    // the pointer still moves to 4,4.
    EXPECT_TRUE(log.recent().empty()) << c.name;
  }
}

TEST(InputState, RefusesEventsThatDoNotFitWithALogLine) {
  // Lines are matched as prefixes, so rows may be cut short. In the last row the touch has ended
  // within the frame, so Canceled is refused although the Ended has not been reported yet.
  const std::pair<std::string, std::string> cases[] = {
      {"key+ F1", "input: unknown key 'F1' ignored (keys: back, space, a-z)"},
      {"key- A", "input: unknown key 'A' ignored"},
      {"touch 2 Moved 1 1", "input: touch 2 is not down; event ignored"},
      {"touch 2 Ended 1 1", "input: touch 2 is not down"},
      {"touch 2 Began 1 1; touch 2 Began 1 1", "input: touch 2 began again while down"},
      {"touch 2 Began 1 1; touch 2 Ended 1 1; touch 2 Canceled 1 1", "input: touch 2 is not down"},
  };
  for (const auto& [events, line] : cases) {
    Log log(16, false);
    InputState input(log);
    queueEvents(input, events);
    input.beginFrame();
    ASSERT_EQ(log.recent().size(), 1u) << events;
    EXPECT_TRUE(log.recent()[0].starts_with("warning: " + line)) << events << " gave: " << log.recent()[0];
    // Only rows with an accepted Began have a touch to count; the refused repeat or late event
    // does not add or remove one.
    EXPECT_EQ(input.touchCount(), events.find("Began") == std::string::npos ? 0 : 1) << events;
  }
}

TEST(InputState, TakesEventsFromAnotherThread) {
  Log log(16, false);
  InputState input(log);
  {
    // jthread joins when it is destroyed, so all 1001 events are queued by the end of this block.
    // It uses input by reference, which outlives it.
    std::jthread host([&input] {
      for (int i = 0; i < 1000; ++i) input.movePointer(static_cast<float>(i), 0);
      input.pressKey("space");
    });
    for (int frame = 0; frame < 100 && !input.keyHeld("space"); ++frame) input.beginFrame();
  }
  // Picks up what is still queued. The key was queued last, so once it is held the 1000 moves
  // before it have been applied and the position is 999.
  if (!input.keyHeld("space")) input.beginFrame();
  EXPECT_EQ(input.pointerPosition(), (Vec2{999, 0}));
  EXPECT_TRUE(input.keyHeld("space"));
  EXPECT_THROW(input.touch(0), std::out_of_range);
}

}  // namespace
}  // namespace engine

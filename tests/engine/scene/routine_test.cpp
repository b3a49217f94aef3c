/*
 * Checks coroutines that components run across frames: when they resume, what ends them and how
 * their locals are cleaned up. Routines offers small coroutine methods that write to the journal
 * or hold a local with a telling destructor; a test passes one to startRoutine(), with or without
 * a name, and steps the scene. Waiting routines resume between updates and late updates, and those
 * waiting for the end of the frame resume after "render". RoutineTest plays one frame and clears
 * the journal first, so the component's start is over before a test begins.
 */
#include <gtest/gtest.h>

#include "tests/engine/scene/scene_fixture.h"

using namespace engine;
using engine::testing::Journal;
using engine::testing::SceneFixture;

namespace {

// Sets a flag when destroyed, to show that a routine's locals are cleaned up.
struct Guard {
  bool* destroyed;
  ~Guard() { *destroyed = true; }
};

// Like a screen that puts itself back when its routine is cut short: its
// destructor switches objects, which ends routines, maybe its own again.
struct Restorer {
  SceneObject* toSwitch;
  int* destroyed;
  ~Restorer() {
    // Counted before the switch, because setActive() can lead back into the ending of routines. A
    // second destruction of the same local would show as a count of 2.
    ++*destroyed;
    toSwitch->setActive(false);
  }
};

class Routines : public Component {
 public:
  ENGINE_COMPONENT(Routines)
  explicit Routines(Journal& j) : journal(j) {}
  Journal& journal;
  bool startPhasesInUpdate = false;

  // The tag is taken by value so that the coroutine keeps its own copy across the wait. A
  // reference to the caller's temporary would dangle once the starting statement is over.
  Routine waitThenNote(double seconds, std::string tag) {
    co_await WaitSeconds{seconds};
    journal.push_back(tag);
  }
  Routine phases() {
    journal.push_back("started");
    co_await NextFrame{};
    journal.push_back("next-frame");
    co_await EndOfFrame{};
    journal.push_back("end-of-frame");
  }
  Routine guarded(bool* destroyed, bool* finished) {
    Guard g{destroyed};
    co_await WaitSeconds{10};
    *finished = true;
  }
  Routine restoring(SceneObject* toSwitch, int* destroyed) {
    Restorer restorer{toSwitch, destroyed};
    co_await WaitSeconds{10};
  }
  Routine child() {
    journal.push_back("child-begin");
    co_await NextFrame{};
    journal.push_back("child-end");
  }
  Routine parent() {
    journal.push_back("parent-begin");
    co_await child();
    journal.push_back("parent-end");
  }
  Routine failing() {
    // Waiting first makes the error arise when the scene resumes the routine, not inside
    // startRoutine().
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  Routine switchesOwnObjectOff() {
    journal.push_back("before");
    // The routine is running while it asks for its own end, so its coroutine frame has to last
    // until it suspends.
    object().setActive(false);
    journal.push_back("after");  // runs on to its next wait, then ends
    co_await NextFrame{};
    journal.push_back("never");
  }

 protected:
  void update() override {
    journal.push_back("update");
    // The flag is cleared as it is read, so only one routine starts however many frames follow.
    if (std::exchange(startPhasesInUpdate, false)) startRoutine(phases());
  }
  void lateUpdate() override { journal.push_back("late"); }
};

// The members are built after the SceneFixture base, so scene and journal exist already. r needs
// object, which therefore has to be declared first.
struct RoutineTest : SceneFixture {
  SceneObject& object = scene.createObject("Holder");
  Routines& r = object.addComponent<Routines>(journal);
  RoutineTest() {
    frame();
    take();
  }
};

TEST_F(RoutineTest, WaitSecondsResumesAtTheFirstFrameThatReachesIt) {
  r.startRoutine(r.waitThenNote(0.5, "done"), "wait");
  int framesUntilDone = 0;
  auto done = [&] { return std::find(journal.begin(), journal.end(), "done") != journal.end(); };
  // The cap keeps a routine that never finishes from hanging the test.
  while (!done() && framesUntilDone < 100) {
    frame();
    ++framesUntilDone;
  }
  EXPECT_EQ(framesUntilDone, 30) << "0.5 s at a fixed 1/60 s step";
}

TEST_F(RoutineTest, PhasesRunInFrameOrder) {
  r.startRoutine(r.phases());
  EXPECT_EQ(take(), (Journal{"started"})) << "a routine runs at once up to its first wait";
  frame();
  EXPECT_EQ(take(), (Journal{"update", "next-frame", "late", "render", "end-of-frame"}));
}

TEST_F(RoutineTest, ARoutineStartedInsideAFrameWaitsForTheNextOne) {
  r.startPhasesInUpdate = true;
  frame();
  // Routines are resumed after updates within the same frame, so one started in update() could
  // resume at once; "next-frame" must be absent here.
  EXPECT_EQ(take(), (Journal{"update", "started", "late", "render"})) << "its next frame is the next one";
  frame();
  EXPECT_EQ(take(), (Journal{"update", "next-frame", "late", "render", "end-of-frame"}));
}

TEST_F(RoutineTest, DeactivationEndsRoutinesMidWait) {
  bool destroyed = false, finished = false;
  r.startRoutine(r.guarded(&destroyed, &finished), "guarded");
  frames(3);
  object.setActive(false);
  EXPECT_TRUE(destroyed) << "the routine's frame is gone at once";
  EXPECT_FALSE(r.isRoutineRunning("guarded"));
  object.setActive(true);
  // The wait of 10 s is 600 frames at 1/60 s, so 700 would have let a surviving routine finish.
  for (int i = 0; i < 700; ++i) frame();
  EXPECT_FALSE(finished) << "reactivation does not bring it back";
}

TEST_F(RoutineTest, ALocalThatSwitchesObjectsWhileItsRoutineEndsIsDestroyedOnce) {
  SceneObject& child = scene.createObject("Child", &object);
  Routines& other = child.addComponent<Routines>(journal);
  int destroyed = 0, otherDestroyed = 0;
  other.startRoutine(other.restoring(&object, &otherDestroyed), "other");
  r.startRoutine(r.restoring(&object, &destroyed), "restoring");
  frames(2);
  object.setActive(false);  // ends both; each destructor switches the object off again
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(otherDestroyed, 1);
  r.startRoutine(r.restoring(&child, &destroyed), "restoring");  // refused: inactive
  object.setActive(true);
  r.startRoutine(r.restoring(&child, &destroyed), "restoring");
  r.stopRoutine("restoring");
  // The refused start never entered its body, so no Restorer was built and the count stayed at 1.
  // The accepted one, ended by stopRoutine(), makes it 2.
  EXPECT_EQ(destroyed, 2);
  frames(2);
}

TEST_F(RoutineTest, StopByNameEndsEveryRoutineOfThatNameOnly) {
  r.startRoutine(r.waitThenNote(0.1, "a1"), "A");
  r.startRoutine(r.waitThenNote(0.1, "a2"), "A");
  r.startRoutine(r.waitThenNote(0.1, "b"), "B");
  EXPECT_TRUE(r.isRoutineRunning("A"));
  r.stopRoutine("A");
  EXPECT_FALSE(r.isRoutineRunning("A"));
  // A wait of 0.1 s takes about 6 frames, so 10 are enough for "b" to appear and for the stopped
  // ones to have shown up.
  frames(10);
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "b"), 1);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a1") + std::count(j.begin(), j.end(), "a2"), 0);
}

TEST_F(RoutineTest, AwaitedRoutineRunsToItsEndBeforeTheCallerGoesOn) {
  r.startRoutine(r.parent());
  EXPECT_EQ(take(), (Journal{"parent-begin", "child-begin"}));
  frame();
  // The caller goes on in the same frame in which the awaited routine ends; it does not lose a
  // frame.
  EXPECT_EQ(take(), (Journal{"update", "child-end", "parent-end", "late", "render"}));
}

TEST_F(RoutineTest, ErrorEndsTheRoutineWithALogLine) {
  r.startRoutine(r.failing(), "failing");
  r.startRoutine(r.waitThenNote(0.05, "other"), "other");
  frames(5);
  EXPECT_TRUE(log.contains("routine \"failing\" of Routines on /Holder ended by an error: boom"));
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "other"), 1);
}

TEST_F(RoutineTest, RoutineThatSwitchesItsOwnObjectOffEndsAtItsNextWait) {
  r.startRoutine(r.switchesOwnObjectOff(), "self");
  EXPECT_EQ(take(), (Journal{"before", "after"}));
  // Switched on again so that an inactive object can't be the reason why "never" is missing: the
  // routine itself must be gone.
  object.setActive(true);
  frames(2);
  Journal j = take();
  EXPECT_EQ(std::count(j.begin(), j.end(), "never"), 0);
  EXPECT_EQ(scene.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartARoutine) {
  object.setActive(false);
  r.startRoutine(r.phases(), "late");
  EXPECT_TRUE(take().empty());
  EXPECT_TRUE(log.contains("routine \"late\" not started: /Holder is inactive"));
}

}  // namespace

#pragma once
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;       // screen pixels, origin bottom left
  Vec2 deltaPosition;  // movement during this frame
};

// Pointer, touch and key input as a phone engine gives it to the app: states
// for the current frame, with "pressed this frame" and "released this frame"
// flags that last one frame.
//
// Hosts queue events between frames (from any thread); beginFrame(), called
// by the engine at the start of each frame, applies them in order:
// - a press and a release in one frame give both a down and an up that frame;
// - touch id 0 also drives the pointer (down, position, up);
// - touches that did not move report Stationary; an ended or cancelled touch
//   is gone the frame after. A touch that begins and ends within one frame
//   reports Began that frame and Ended the next, so its start is not lost.
// Unknown key names and touch events that do not fit the touch's state are
// refused with a log line.
class InputState {
 public:
  explicit InputState(Log& log);

  // Host side.
  void pressPointer(float x, float y);
  void movePointer(float x, float y);
  void releasePointer(float x, float y);
  void touchEvent(int id, TouchPhase phase, float x, float y);
  void pressKey(std::string_view name);
  void releaseKey(std::string_view name);
  void beginFrame();

  // App side.
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  bool pointerHeld() const { return pointerHeld_; }
  Vec2 pointerPosition() const { return pointerPosition_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // Throws std::out_of_range outside [0, touchCount()).
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  bool keyDown(std::string_view name) const { return keysDown_.contains(name); }
  bool keyUp(std::string_view name) const { return keysUp_.contains(name); }
  bool keyHeld(std::string_view name) const { return keysHeld_.contains(name); }

  // "back", "space" and "a" to "z".
  static bool isKnownKey(std::string_view name);

 private:
  struct Event {
    enum class Kind { PointerPress, PointerMove, PointerRelease, KeyPress, KeyRelease, Touch };
    Event(Kind pointerKind, Vec2 where) : kind(pointerKind), position(where) {}
    Event(Kind keyKind, std::string name) : kind(keyKind), key(std::move(name)) {}
    Event(int id, TouchPhase touchPhase, Vec2 where)
        : kind(Kind::Touch), position(where), touchId(id), phase(touchPhase) {}

    Kind kind;
    Vec2 position;
    std::string key;
    int touchId = 0;
    TouchPhase phase = TouchPhase::Began;
    bool pointerApplied = false;  // a touch-0 event held back a frame has already moved the pointer
  };

  void queue(Event event);
  void startFrame();
  void applyPointer(Event::Kind kind, Vec2 position);
  void applyKey(Event::Kind kind, const std::string& name);
  void applyTouchToPointer(const Event& event);
  // False when the event has to wait for the next frame.
  bool applyTouch(const Event& event);
  Touch* findTouch(int id);

  Log& log_;
  std::mutex queueMutex_;
  std::vector<Event> queued_;
  std::set<int> touchesDown_;    // as of the last queued event, to refuse events that do not fit
  std::vector<Event> heldBack_;  // touch events that wait for the next frame

  bool pointerDown_ = false, pointerUp_ = false, pointerHeld_ = false;
  Vec2 pointerPosition_;
  std::vector<Touch> touches_;  // in the order they began
  std::set<std::string, std::less<>> keysDown_, keysUp_, keysHeld_;
};

}  // namespace engine

/*
 * Buffers input events from any thread and turns them into per-frame state. The host calls only
 * append under queueMutex_; touchEvent also checks each event against touchesDown_, which runs
 * ahead of the touches the app sees. beginFrame takes the events held back last frame, then the
 * queue, clears the one-frame flags and applies the events in order. Touch events that cannot
 * share a frame with what their touch already did go back to heldBack_. The app reads the result
 * without a lock, so beginFrame and those reads belong on one thread.
 */
#include "engine/devices/input_state.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace engine {
namespace {

bool endsTouch(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

}  // namespace

InputState::InputState(Log& log) : log_(log) {}

bool InputState::isKnownKey(std::string_view name) {
  if (name == "back" || name == "space") return true;
  return name.size() == 1 && name[0] >= 'a' && name[0] <= 'z';
}

void InputState::queue(Event event) {
  std::lock_guard lock(queueMutex_);
  queued_.push_back(std::move(event));
}

void InputState::pressPointer(float x, float y) { queue(Event(Event::Kind::PointerPress, Vec2{x, y})); }
void InputState::movePointer(float x, float y) { queue(Event(Event::Kind::PointerMove, Vec2{x, y})); }
void InputState::releasePointer(float x, float y) { queue(Event(Event::Kind::PointerRelease, Vec2{x, y})); }

void InputState::pressKey(std::string_view name) {
  if (!isKnownKey(name)) {
    log_.warning("input: unknown key '" + std::string(name) + "' ignored (keys: back, space, a-z)");
    return;
  }
  queue(Event(Event::Kind::KeyPress, std::string(name)));
}

void InputState::releaseKey(std::string_view name) {
  if (!isKnownKey(name)) {
    log_.warning("input: unknown key '" + std::string(name) + "' ignored (keys: back, space, a-z)");
    return;
  }
  queue(Event(Event::Kind::KeyRelease, std::string(name)));
}

void InputState::touchEvent(int id, TouchPhase phase, float x, float y) {
  std::lock_guard lock(queueMutex_);
  bool down = touchesDown_.contains(id);
  // Began needs the touch to be up and every other phase needs it down. applyTouch relies on this:
  // for any phase but Began it expects findTouch to succeed.
  if (phase == TouchPhase::Began ? down : !down) {
    log_.warning("input: touch " + std::to_string(id) + (down ? " began again while down" : " is not down") +
                 "; event ignored");
    return;
  }
  if (phase == TouchPhase::Began) touchesDown_.insert(id);
  if (endsTouch(phase)) touchesDown_.erase(id);
  queued_.emplace_back(id, phase, Vec2{x, y});
}

void InputState::beginFrame() {
  std::vector<Event> events = std::exchange(heldBack_, {});
  {
    // The lock covers only the move out of the queue, so hosts can go on queueing while the events
    // are applied.
    std::lock_guard lock(queueMutex_);
    std::move(queued_.begin(), queued_.end(), std::back_inserter(events));
    queued_.clear();
  }
  startFrame();

  std::set<int> waiting;  // touches with an event held back: their later events wait too, in order
  for (Event& event : events) {
    switch (event.kind) {
      case Event::Kind::PointerPress:
      case Event::Kind::PointerMove:
      case Event::Kind::PointerRelease: applyPointer(event.kind, event.position); break;
      case Event::Kind::KeyPress:
      case Event::Kind::KeyRelease: applyKey(event.kind, event.key); break;
      case Event::Kind::Touch:
        // The pointer can go down and up within one frame, so it takes the event now even if the
        // touch has to wait; the flag keeps it from being applied again next frame.
        if (!event.pointerApplied) applyTouchToPointer(event);
        event.pointerApplied = true;
        // With Began, Ended, Began, Moved in one frame, the last three wait. Next frame Ended
        // applies and the other two wait again; without the set, Moved would shift the touch that
        // is ending.
        if (waiting.contains(event.touchId) || !applyTouch(event)) {
          waiting.insert(event.touchId);
          heldBack_.push_back(std::move(event));
        }
        break;
    }
  }
}

void InputState::startFrame() {
  pointerDown_ = pointerUp_ = false;
  keysDown_.clear();
  keysUp_.clear();
  // Touches that ended were visible for one frame. Removing them before the new events apply frees
  // their id for a Began that was held back.
  std::erase_if(touches_, [](const Touch& touch) { return endsTouch(touch.phase); });
  for (Touch& touch : touches_) {
    touch.phase = TouchPhase::Stationary;
    touch.deltaPosition = {};
  }
}

void InputState::applyPointer(Event::Kind kind, Vec2 position) {
  pointerPosition_ = position;
  if (kind == Event::Kind::PointerPress && !pointerHeld_) {
    pointerHeld_ = true;
    pointerDown_ = true;
  } else if (kind == Event::Kind::PointerRelease && pointerHeld_) {
    pointerHeld_ = false;
    pointerUp_ = true;
  }
}

void InputState::applyKey(Event::Kind kind, const std::string& name) {
  if (kind == Event::Kind::KeyPress) {
    // A key held down repeats on some hosts; it is pressed once.
    if (keysHeld_.insert(name).second) keysDown_.insert(name);
  } else if (keysHeld_.erase(name) > 0) {
    keysUp_.insert(name);
  }
}

void InputState::applyTouchToPointer(const Event& event) {
  if (event.touchId != 0) return;
  switch (event.phase) {
    case TouchPhase::Began: applyPointer(Event::Kind::PointerPress, event.position); break;
    case TouchPhase::Moved: applyPointer(Event::Kind::PointerMove, event.position); break;
    case TouchPhase::Stationary: break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled: applyPointer(Event::Kind::PointerRelease, event.position); break;
  }
}

Touch* InputState::findTouch(int id) {
  auto found = std::find_if(touches_.begin(), touches_.end(), [id](const Touch& touch) { return touch.id == id; });
  return found == touches_.end() ? nullptr : &*found;
}

bool InputState::applyTouch(const Event& event) {
  Touch* touch = findTouch(event.touchId);
  if (event.phase == TouchPhase::Began) {
    // The same id ended earlier this frame: it begins again next frame.
    if (touch) return false;
    touches_.push_back({event.touchId, TouchPhase::Began, event.position, {}});
    return true;
  }
  if (endsTouch(event.phase) && touch->phase == TouchPhase::Began) return false;
  if (touch->phase != TouchPhase::Began) {
    // Deltas add up over a frame: moves from x 10 to 14 and then 19 give 4 + 5 = 9. A touch that
    // began this frame keeps its phase and a zero delta, though its position still follows.
    touch->deltaPosition = touch->deltaPosition + (event.position - touch->position);
    if (event.phase != TouchPhase::Stationary) touch->phase = event.phase;
  }
  touch->position = event.position;
  return true;
}

}  // namespace engine

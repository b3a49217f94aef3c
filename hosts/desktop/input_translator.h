#pragma once
#include <SDL.h>

#include <optional>
#include <string>

#include "engine/core/math.h"
#include "hosts/desktop/finger_numbers.h"
#include "hosts/desktop/window_geometry.h"

namespace engine {
class InputState;
enum class TouchPhase;
}  // namespace engine

namespace hosts {

// Turns SDL's input events into the engine's: the left mouse button is the
// primary pointer, fingers are touches (touch 0 also moves the pointer, in
// the engine), Escape, AC Back and Backspace are "back", Space and the
// letters pass by name. SDL's mouse events made up from touches are dropped
// so that a finger does not drive the pointer twice.
//
// A mouse has no pinch: while Ctrl is held, two made-up fingers (touch ids
// kPinchFingers) rest around the pointer, the wheel spreads them (up) or
// closes them (down) by a tenth a notch, and letting go of Ctrl lifts them,
// so a screen sees a two-finger pinch around the pointer and its release.
class InputTranslator {
 public:
  InputTranslator(engine::InputState& input, WindowGeometry geometry);

  // After the window has been resized.
  void setGeometry(const WindowGeometry& geometry) { geometry_ = geometry; }
  // Passes the event on to the engine; false when it is no input for the app.
  bool translate(const SDL_Event& event);

  // The engine's name for a key, if the app knows it.
  static std::optional<std::string> keyName(SDL_Keycode key);

  static constexpr int kPinchFingers[2] = {100, 101};
  static constexpr float kPinchStart = 200;  // pixels between the made-up fingers

 private:
  bool translateMouse(const SDL_Event& event);
  bool translateFinger(const SDL_TouchFingerEvent& finger, Uint32 type);
  bool translateKey(const SDL_KeyboardEvent& key, bool pressed);
  bool translateWheel(const SDL_MouseWheelEvent& wheel);
  void pinchFingers(engine::TouchPhase phase);

  engine::InputState& input_;
  WindowGeometry geometry_;
  FingerNumbers fingers_;
  engine::Vec2 pointer_;              // the mouse's last place, in screen pixels
  std::optional<float> pinchSpread_;  // while Ctrl holds the made-up fingers
};

}  // namespace hosts

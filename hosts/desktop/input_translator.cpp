/*
 * Sorts SDL events by type, passes the app's share on to the engine's input state and answers
 * whether the event was used. Mouse and finger positions go through the window geometry first, so
 * the engine gets them in the screen's coordinates. The mouse, Ctrl and wheel paths share the last
 * pointer position and the pinch spread, which has a value only while a made-up pinch is under
 * way.
 */
#include "hosts/desktop/input_translator.h"

#include <cmath>

#include "engine/devices/input_state.h"

namespace hosts {

InputTranslator::InputTranslator(engine::InputState& input, WindowGeometry geometry)
    : input_(input), geometry_(geometry) {}

std::optional<std::string> InputTranslator::keyName(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
    case SDLK_BACKSPACE: return "back";
    case SDLK_SPACE: return "space";
    default: break;
  }
  // SDL's letter keycodes are the ASCII codes in order, so SDLK_c gives 'a' + 2, "c".
  if (key >= SDLK_a && key <= SDLK_z) return std::string(1, char('a' + (key - SDLK_a)));
  return std::nullopt;
}

bool InputTranslator::translate(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: return translateMouse(event);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: return translateFinger(event.tfinger, event.type);
    case SDL_KEYDOWN: return translateKey(event.key, true);
    case SDL_KEYUP: return translateKey(event.key, false);
    case SDL_MOUSEWHEEL: return translateWheel(event.wheel);
    default: return false;
  }
}

bool InputTranslator::translateMouse(const SDL_Event& event) {
  if (event.type == SDL_MOUSEMOTION) {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
    // Whole window points; the pointer sits at the middle of the pixel.
    engine::Vec2 p = geometry_.screenPointFromWindow(event.motion.x + 0.5f, event.motion.y + 0.5f);
    pointer_ = p;
    input_.movePointer(p.x, p.y);
    // The made-up fingers follow the pointer, so moving the mouse with Ctrl held drags both at an
    // unchanged spread.
    if (pinchSpread_) pinchFingers(engine::TouchPhase::Moved);
    return true;
  }
  const SDL_MouseButtonEvent& button = event.button;
  if (button.which == SDL_TOUCH_MOUSEID || button.button != SDL_BUTTON_LEFT) return false;
  engine::Vec2 p = geometry_.screenPointFromWindow(button.x + 0.5f, button.y + 0.5f);
  if (event.type == SDL_MOUSEBUTTONDOWN)
    input_.pressPointer(p.x, p.y);
  else
    input_.releasePointer(p.x, p.y);
  return true;
}

bool InputTranslator::translateFinger(const SDL_TouchFingerEvent& finger, Uint32 type) {
  engine::Vec2 p = geometry_.screenPointFromNormalised(finger.x, finger.y);
  std::optional<int> number;
  engine::TouchPhase phase = engine::TouchPhase::Moved;
  if (type == SDL_FINGERDOWN) {
    number = fingers_.press(finger.touchId, finger.fingerId);
    phase = engine::TouchPhase::Began;
  } else if (type == SDL_FINGERUP) {
    // The number is freed here but still returned, so the Ended touch carries the same number as
    // its Began.
    number = fingers_.release(finger.touchId, finger.fingerId);
    phase = engine::TouchPhase::Ended;
  } else {
    number = fingers_.find(finger.touchId, finger.fingerId);
  }
  // A finger SDL reports twice, or one that went down before the window
  // opened, has nothing to tell the app.
  if (!number) return false;
  input_.touchEvent(*number, phase, p.x, p.y);
  return true;
}

bool InputTranslator::translateKey(const SDL_KeyboardEvent& key, bool pressed) {
  if (key.repeat) return false;
  if (key.keysym.sym == SDLK_LCTRL || key.keysym.sym == SDLK_RCTRL) {
    // With both Ctrl keys down, the second press changes nothing; the first release ends the pinch
    // and the second is dropped here.
    if (pressed == pinchSpread_.has_value()) return false;  // the other Ctrl key
    if (pressed) {
      pinchSpread_ = kPinchStart;
      pinchFingers(engine::TouchPhase::Began);
    } else {
      // The lift takes its positions from the spread, so the spread is cleared only afterwards.
      pinchFingers(engine::TouchPhase::Ended);
      pinchSpread_.reset();
    }
    return true;
  }
  auto name = keyName(key.keysym.sym);
  if (!name) return false;
  if (pressed)
    input_.pressKey(*name);
  else
    input_.releaseKey(*name);
  return true;
}

bool InputTranslator::translateWheel(const SDL_MouseWheelEvent& wheel) {
  if (!pinchSpread_ || wheel.y == 0) return false;
  // SDL reports opposite counts for a flipped wheel; negating them keeps up as spreading. One
  // notch up takes 200 to 220, a second to 242.
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  *pinchSpread_ *= std::pow(1.1f, static_cast<float>(notches));
  pinchFingers(engine::TouchPhase::Moved);
  return true;
}

void InputTranslator::pinchFingers(engine::TouchPhase phase) {
  // At the starting spread of 200 the fingers sit 100 pixels to the left and right of the pointer.
  const float half = *pinchSpread_ / 2;
  input_.touchEvent(kPinchFingers[0], phase, pointer_.x - half, pointer_.y);
  input_.touchEvent(kPinchFingers[1], phase, pointer_.x + half, pointer_.y);
}

}  // namespace hosts

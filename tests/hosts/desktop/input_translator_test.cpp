/*
 * Feeds hand-made SDL events to an InputTranslator and checks what the engine's InputState makes
 * of them. translate() returns true when an event was input for the app, and its effect is visible
 * only after the next beginFrame(), so the tests alternate the two. No window is opened: a
 * WindowGeometry supplies the sizes, with two pixels to each point so that mixing up points and
 * pixels shows in the numbers.
 */
#include "hosts/desktop/input_translator.h"

#include <gtest/gtest.h>

#include "engine/devices/input_state.h"

namespace hosts {
namespace {

// Events with which = 0 stand for a real mouse; SDL marks those it makes up from touches with
// SDL_TOUCH_MOUSEID.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.which = which;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = id;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = code;
  event.key.repeat = repeat;
  return event;
}

class InputTranslatorTest : public ::testing::Test {
 protected:
  // A HiDPI window: 100x200 points, 200x400 pixels.
  InputTranslatorTest() : input_(log_), translator_(input_, WindowGeometry({100, 200}, {200, 400}, {200, 400})) {}

  // The order of these members matters: input_ is built from log_, and translator_ from input_.
  engine::Log log_{16, false};
  engine::InputState input_;
  InputTranslator translator_;
};

TEST_F(InputTranslatorTest, TheLeftMouseButtonIsThePointerInScreenPixels) {
  EXPECT_TRUE(translator_.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20)));
  input_.beginFrame();
  EXPECT_TRUE(input_.pointerDown());
  EXPECT_EQ(input_.pointerPosition(), (engine::Vec2{21, 359})) << "the middle of point (10, 20), from the bottom";

  EXPECT_TRUE(translator_.translate(mouseMotion(49, 99)));
  // Points become pixels at twice the size: x = 49.5 * 2 = 99, y = 400 - 99.5 * 2 = 201.
  input_.beginFrame();
  EXPECT_TRUE(input_.pointerHeld());
  EXPECT_EQ(input_.pointerPosition(), (engine::Vec2{99, 201}));

  EXPECT_TRUE(translator_.translate(mouseButton(SDL_MOUSEBUTTONUP, 99, 199)));
  input_.beginFrame();
  EXPECT_TRUE(input_.pointerUp());
  EXPECT_EQ(input_.pointerPosition(), (engine::Vec2{199, 1}));
}

TEST_F(InputTranslatorTest, OtherButtonsAndMouseEventsMadeFromTouchesAreNotThePointer) {
  EXPECT_FALSE(translator_.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_RIGHT)));
  // The finger itself already arrives as a touch and drives the pointer, so the mouse event SDL
  // derives from it would count the same press twice.
  EXPECT_FALSE(translator_.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(translator_.translate(mouseMotion(30, 40, SDL_TOUCH_MOUSEID)));
  input_.beginFrame();
  EXPECT_FALSE(input_.pointerDown());
  EXPECT_EQ(input_.pointerPosition(), (engine::Vec2{}));
}

TEST_F(InputTranslatorTest, FingersBecomeTouchesWithSmallIdsAndTheFirstDrivesThePointer) {
  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERDOWN, 5000, 0.25f, 0.25f)));
  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERDOWN, 6000, 0.75f, 0.5f)));
  input_.beginFrame();
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.touch(0).id, 0);
  // Fractions of the 200x400 pixel screen: 0.25 * 200 = 50 across and 400 - 0.25 * 400 = 300 up
  // from the bottom.
  EXPECT_EQ(input_.touch(0).position, (engine::Vec2{50, 300}));
  EXPECT_EQ(input_.touch(1).id, 1);
  EXPECT_EQ(input_.touch(1).position, (engine::Vec2{150, 200}));
  EXPECT_TRUE(input_.pointerDown());
  EXPECT_EQ(input_.pointerPosition(), (engine::Vec2{50, 300}));

  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERMOTION, 6000, 1, 1)));
  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERUP, 5000, 0.5f, 0.5f)));
  input_.beginFrame();
  EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(input_.touch(1).phase, engine::TouchPhase::Moved);
  // From (150, 200) to the bottom right corner (200, 0).
  EXPECT_EQ(input_.touch(1).deltaPosition, (engine::Vec2{50, -200}));
  EXPECT_TRUE(input_.pointerUp());

  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERDOWN, 7000, 0, 0)));
  input_.beginFrame();
  ASSERT_EQ(input_.touchCount(), 2);
  // The index in the list is not the id. The lifted finger has left the list, so the one with id 1
  // moved up to index 0 and the new finger follows at index 1 with the freed id 0.
  EXPECT_EQ(input_.touch(1).id, 0) << "the new finger takes the free id 0 and with it the pointer";
  EXPECT_TRUE(input_.pointerDown());
}

TEST_F(InputTranslatorTest, FingersSdlReportsWronglyAreDropped) {
  EXPECT_FALSE(translator_.translate(finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f)));
  EXPECT_FALSE(translator_.translate(finger(SDL_FINGERUP, 1, 0.5f, 0.5f)));
  EXPECT_TRUE(translator_.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
  // A second press of a finger that is already down must not take another number or start another
  // touch.
  EXPECT_FALSE(translator_.translate(finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)));
  input_.beginFrame();
  EXPECT_EQ(input_.touchCount(), 1);
  EXPECT_TRUE(log_.recent().empty()) << "nothing reached the engine that it had to refuse";
}

TEST_F(InputTranslatorTest, KeysPassByTheirEngineNames) {
  struct Case {
    SDL_Keycode key;
    const char* name;  // nullptr: not for the app
  };
  // Three keys share the name "back", letters and space have their own, and a key without a name
  // is no input for the app.
  const Case cases[] = {
      {SDLK_ESCAPE, "back"}, {SDLK_AC_BACK, "back"}, {SDLK_BACKSPACE, "back"},
      {SDLK_SPACE, "space"}, {SDLK_a, "a"},          {SDLK_q, "q"},
      {SDLK_z, "z"},         {SDLK_RETURN, nullptr}, {SDLK_F1, nullptr},
      {SDLK_0, nullptr},     {SDLK_LSHIFT, nullptr},
  };
  for (const Case& c : cases) {
    auto name = InputTranslator::keyName(c.key);
    if (c.name)
      EXPECT_EQ(name, c.name) << SDL_GetKeyName(c.key);
    else
      EXPECT_FALSE(name) << SDL_GetKeyName(c.key);
  }
}

TEST_F(InputTranslatorTest, AKeyIsPressedOnceHoweverLongItIsHeld) {
  EXPECT_TRUE(translator_.translate(key(SDL_KEYDOWN, SDLK_ESCAPE)));
  input_.beginFrame();
  EXPECT_TRUE(input_.keyDown("back"));
  // The system repeats a held key. Passing the repeat on could look like a fresh press, so it is
  // dropped and the key just stays held.
  EXPECT_FALSE(translator_.translate(key(SDL_KEYDOWN, SDLK_ESCAPE, 1)));
  EXPECT_FALSE(translator_.translate(key(SDL_KEYDOWN, SDLK_F1)));
  input_.beginFrame();
  EXPECT_FALSE(input_.keyDown("back"));
  EXPECT_TRUE(input_.keyHeld("back"));
  EXPECT_TRUE(translator_.translate(key(SDL_KEYUP, SDLK_ESCAPE)));
  input_.beginFrame();
  EXPECT_TRUE(input_.keyUp("back"));
}

SDL_Event wheel(int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.y = y;
  event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return event;
}

TEST_F(InputTranslatorTest, CtrlAndTheWheelPinchAroundThePointer) {
  EXPECT_FALSE(translator_.translate(wheel(1))) << "the wheel alone is no input for the app";
  // Ctrl takes the pointer's last place as the centre of the pinch, so the mouse has to move
  // first: 50.5 * 2 = 101 and 400 - 100.5 * 2 = 199.
  translator_.translate(mouseMotion(50, 100));  // the middle of the point: (101, 199) on the screen
  EXPECT_TRUE(translator_.translate(key(SDL_KEYDOWN, SDLK_LCTRL)));
  input_.beginFrame();
  ASSERT_EQ(input_.touchCount(), 2);
  EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::Began);
  const float start = input_.touch(1).position.x - input_.touch(0).position.x;
  EXPECT_EQ(start, InputTranslator::kPinchStart);
  // The two touches lie at equal distances left and right of the pointer.
  EXPECT_EQ((input_.touch(0).position.x + input_.touch(1).position.x) / 2, 101);
  EXPECT_FALSE(input_.pointerDown()) << "the made-up fingers leave the pointer alone";

  EXPECT_TRUE(translator_.translate(wheel(1)));
  input_.beginFrame();
  EXPECT_EQ(input_.touch(0).phase, engine::TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input_.touch(1).position.x - input_.touch(0).position.x, start * 1.1f);
  // Each notch is a factor of 1.1, not a fixed distance. One up and then two down leave 1.1 / 1.1
  // / 1.1, so the fingers end up closer than they started.
  translator_.translate(wheel(-2));
  input_.beginFrame();
  EXPECT_FLOAT_EQ(input_.touch(1).position.x - input_.touch(0).position.x, start / 1.1f);

  EXPECT_FALSE(translator_.translate(key(SDL_KEYDOWN, SDLK_RCTRL))) << "the other Ctrl key adds nothing";
  EXPECT_TRUE(translator_.translate(key(SDL_KEYUP, SDLK_LCTRL)));
  input_.beginFrame();
  EXPECT_EQ(input_.touch(1).phase, engine::TouchPhase::Ended);
  // Ended touches stay in the list for one frame, so that the app can see them lift, and are gone
  // in the next.
  input_.beginFrame();
  EXPECT_EQ(input_.touchCount(), 0);
  EXPECT_FALSE(translator_.translate(wheel(1)));
}

}  // namespace
}  // namespace hosts

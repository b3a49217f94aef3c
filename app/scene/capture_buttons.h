#pragma once
#include "engine/core/math.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The round buttons the two capture screens share the look of. Buttons are
// one unit across; each screen's layout scales them to size.
namespace capture_buttons {

inline constexpr engine::Color kButtonFace{0.16f, 0.17f, 0.2f, 1};
// Icons fill this much of their button.
inline constexpr float kIconShare = 0.58f;

engine::SceneObject& addRoundButton(engine::Engine& engine, engine::SceneObject& parent, const char* name,
                                    engine::Vec3 position, char32_t icon);

// The capture button "screenshot_dugme", a round shutter: child 0 its normal
// look, child 1 its pressed look.
engine::SceneObject& addCaptureButton(engine::Engine& engine, engine::SceneObject& parent, engine::Vec3 position);

// A button with two looks, "Izgled0" and "Izgled1": child `normal` in the
// plain face, the other in the pressed face.
engine::SceneObject& addTwoLookButton(engine::Engine& engine, engine::SceneObject& parent, const char* name,
                                      engine::Vec3 position, char32_t icon, char32_t otherIcon, int normal);

// The top of a capture screen under `root`: the title "Za_Animaciju_Naslova"
// with its text, the back button "back_dugme", and the settings button
// "dugme_settings" on a node of its own, "Mesto_Podesavanja", that the
// layout moves into the band over the preview window.
struct CaptureScreenTop {
  engine::SceneObject* title = nullptr;
  engine::SceneObject* back = nullptr;
  engine::SceneObject* settingsPlace = nullptr;
  engine::SceneObject* settings = nullptr;
};
CaptureScreenTop addCaptureScreenTop(engine::Engine& engine, engine::SceneObject& root, const char* titleName,
                                     const char* titleText);

// A round plate "Lice" with the given face under `parent`.
engine::SceneObject& addRoundPlate(engine::Engine& engine, engine::SceneObject& parent, engine::Color face);

}  // namespace capture_buttons

/*
 * Builds the button objects for the capture screens: each is a parent with a unit collider, over
 * flat plates tinted by a face colour and, except on the shutter, an icon. Buttons with two looks
 * keep each look as a child holding its own plate, so a look can be shown or hidden whole. The top
 * builder reuses the round button for back and settings. Positions given here are starting places
 * that the camera layout later reads or replaces.
 */
#include "app/scene/capture_buttons.h"

#include <tuple>

#include "app/scene/round_plates.h"
#include "app/scene/scene_parts.h"
#include "engine/graphics/material.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/runtime/engine.h"

using namespace engine;
using scene_parts::addIcon;

namespace capture_buttons {
namespace {

constexpr Color kPressedButtonFace{0.3f, 0.32f, 0.38f, 1};
constexpr Color kShutterFace{0.97f, 0.97f, 0.98f, 1};
constexpr Color kShutterPressed{0.75f, 0.75f, 0.78f, 1};

SceneObject& addPlate(Engine& engine, SceneObject& parent, const TexturePtr& shape, Color face) {
  // The camera layout's sizeTall finds the plate by this name to stretch it, so a rename must be
  // made there too.
  SceneObject& plate = engine.scene().createObject("Lice", &parent);
  plate.addComponent<QuadRenderer>(makeMaterial(shape, face));
  return plate;
}

}  // namespace

SceneObject& addRoundPlate(Engine& engine, SceneObject& parent, Color face) {
  return addPlate(engine, parent, round_plates::disc(engine), face);
}

SceneObject& addRoundButton(Engine& engine, SceneObject& parent, const char* name, Vec3 position, char32_t icon) {
  SceneObject& button = engine.scene().createObject(name, &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  addRoundPlate(engine, button, kButtonFace);
  addIcon(engine, button, "Ikona", icon, kIconShare);
  return button;
}

SceneObject& addCaptureButton(Engine& engine, SceneObject& parent, Vec3 position) {
  SceneObject& button = engine.scene().createObject("screenshot_dugme", &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  // Creation order fixes the child indices: normal first, pressed second.
  for (auto [name, inner, face] :
       {std::tuple{"Normalno", 0.78f, kShutterFace}, std::tuple{"Pritisnuto", 0.7f, kShutterPressed}}) {
    SceneObject& look = engine.scene().createObject(name, &button);
    addPlate(engine, look, round_plates::shutter(engine, inner), face);
  }
  return button;
}

SceneObject& addTwoLookButton(Engine& engine, SceneObject& parent, const char* name, Vec3 position, char32_t icon,
                              char32_t otherIcon, int normal) {
  SceneObject& button = engine.scene().createObject(name, &parent);
  button.setLocalPosition(position);
  button.addComponent<BoxCollider>(Vec3{1, 1, 0.05f});
  for (int i = 0; i < 2; ++i) {
    SceneObject& look = engine.scene().createObject(i == 0 ? "Izgled0" : "Izgled1", &button);
    // With normal = 1, as for the flashlight, child 0 gets the pressed face and otherIcon, child 1
    // the plain face and icon. Any value but 0 or 1 would give both the pressed face.
    addRoundPlate(engine, look, i == normal ? kButtonFace : kPressedButtonFace);
    // The camera screen's gallery thumbnail looks up this name to sort itself one above the icon.
    addIcon(engine, look, "Ikona", i == normal ? icon : otherIcon, kIconShare);
  }
  return button;
}

CaptureScreenTop addCaptureScreenTop(Engine& engine, SceneObject& root, const char* titleName, const char* titleText) {
  Scene& scene = engine.scene();
  CaptureScreenTop top;
  top.title = &scene.createObject("Za_Animaciju_Naslova", &root);
  scene_parts::addText(engine, *top.title, titleName, titleText, {0, 4.62f, 0}, 0.45f);
  top.back = &addRoundButton(engine, root, "back_dugme", {-2.02f, 3.9f, 0}, 0xe5c4);
  top.settingsPlace = &scene.createObject("Mesto_Podesavanja", &root);
  // This offset stays on the button; the layout subtracts it when moving the node. For a target of
  // (2.2, 4.1), the node goes to (0.18, 0.2).
  top.settings = &addRoundButton(engine, *top.settingsPlace, "dugme_settings", {2.02f, 3.9f, 0}, 0xe8b8);
  return top;
}

}  // namespace capture_buttons

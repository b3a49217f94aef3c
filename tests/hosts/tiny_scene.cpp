/*
 * Builds a small scene for the host tests, with a component whose fields record what reached it.
 * Input arrives through update(), which polls the engine's input state, and messages arrive by
 * name through the table from messages(); a test reads the results from the fields or through
 * describe(). The scene needs its "Main Camera" before a pointer release is handled, because
 * update() casts its ray from there.
 */
#include "tiny_scene.h"

#include <algorithm>

#include "engine/devices/input_state.h"
#include "engine/devices/native_side.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/raycast.h"
#include "engine/runtime/engine.h"

namespace hosts::testing {

void TapCounter::describe(engine::FieldVisitor& v) const {
  v.field("taps", taps);
  v.field("label", label);
  v.field("lastAnswer", lastAnswer);
  v.field("lastError", lastError);
  // backSeen is not reset here, so once the back key has been released the mode stays "Back".
  v.enumField("mode", backSeen ? "Back" : "Normal");
  v.field("self", &object());
}

const engine::MessageTable* TapCounter::messages() const {
  // Built on the first call and shared by all instances, so the returned pointer stays valid.
  static const engine::MessageTable table = engine::MessageTable::of<TapCounter>()
                                                .on("SetLabel", &TapCounter::SetLabel)
                                                .on("AddTaps", &TapCounter::AddTaps)
                                                .on("Answer", &TapCounter::Answer)
                                                .on("CallNative", &TapCounter::CallNative)
                                                .build();
  return &table;
}

void TapCounter::update() {
  engine::InputState& input = engine().input();
  if (input.keyUp("back")) backSeen = true;
  if (input.pointerHeld()) lastHeld = input.pointerPosition();
  mostTouches = std::max(mostTouches, input.touchCount());
  // The key, held position and touch count are recorded above this return, so they also update on
  // frames without a release.
  if (!input.pointerUp()) return;
  auto* camera = scene().find("Main Camera")->getComponent<engine::Camera>();
  auto hit = engine::raycast(scene(), camera->screenPointToRay(input.pointerPosition()));
  // Every active TapCounter sees the same release, so each must check that the ray hit its own
  // object.
  if (hit && hit->object == &object()) ++taps;
}

void TapCounter::CallNative() {
  try {
    engine().native().call("Share", engine::StringAndInt{"photo.png", 3});
  } catch (const engine::NativeCallError& error) {
    lastError = error.what();
  }
}

void buildTinyScene(engine::Engine& engine) {
  engine::Scene& scene = engine.scene();
  engine::SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setLocalPosition({0, 0, -10});
  cameraObject.addComponent<engine::Camera>();

  engine::SceneObject& canvas = scene.createObject("Canvas");
  engine::SceneObject& buttons = scene.createObject("Buttons", &canvas);
  engine::SceneObject& capture = scene.createObject("capture_button", &buttons);
  capture.setLocalPosition({1, 2, 0});
  capture.addComponent<engine::BoxCollider>(engine::Vec3{2, 1, 1});
  capture.addComponent<TapCounter>();
  scene.createObject("title", &canvas).addComponent<engine::TextMesh>().text = "Zdravo \"svete\"";

  scene.createObject("Komunikacija").addComponent<TapCounter>();
  // One name under two parents, /Canvas/twin and /Canvas/Buttons/twin: only the path tells them
  // apart.
  scene.createObject("twin", &canvas);
  scene.createObject("twin", &buttons);
  engine::SceneObject& hidden = scene.createObject("hidden", &canvas);
  hidden.addComponent<engine::BoxCollider>();
  hidden.setActive(false);
}

}  // namespace hosts::testing

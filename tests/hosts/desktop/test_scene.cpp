/*
 * Builds the scene the window tests look at and records what happens to it. Nothing in it moves by
 * itself, so the picture changes only when a test changes it.
 */
#include "test_scene.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/quad_renderer.h"
#include "engine/runtime/engine.h"

namespace hosts::testing {

void LifecycleRecorder::update() {
  ++events_.updates;
  if (quitAfter_ > 0 && events_.updates >= quitAfter_) engine().requestQuit();
}

void buildStillScene(engine::Engine& engine, SceneEvents& events, int quitAfterUpdates) {
  engine::Scene& scene = engine.scene();
  engine::SceneObject& cameraObject = scene.createObject("Main Camera");
  cameraObject.setLocalPosition({0, 0, -10});
  engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
  camera.orthographicSize = 5;
  camera.background = {0.1f, 0.1f, 0.15f, 1};
  cameraObject.addComponent<LifecycleRecorder>(events, quitAfterUpdates);

  const engine::Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& square = scene.createObject("square" + std::to_string(i));
    // i % 2 picks the column and i / 2 the row: 0 is top left, 1 top right, 2 bottom left and 3
    // bottom right.
    square.setLocalPosition({i % 2 ? 1.2f : -1.2f, i / 2 ? -2.5f : 2.5f, 0});
    square.setLocalScale({2, 2, 1});
    square.addComponent<engine::QuadRenderer>(engine::makeMaterial({}, colours[i]));
  }
}

}  // namespace hosts::testing

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/core/app_context.h"
#include "app/protocol/protocol.h"
#include "engine/core/background_worker.h"
#include "engine/devices/camera_backends.h"
#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/platform/file_system.h"
#include "engine/runtime/engine.h"

namespace app_testing {

// A headless engine with a fresh data folder, stepped at a fixed 60 fps; each
// engine brings its own app state, at its defaults.
class AppFixture : public ::testing::Test {
 protected:
  std::filesystem::path dataDir;
  std::unique_ptr<engine::Engine> engine;
  std::vector<std::string> assetRootsFirst;  // searched before the shipped assets
  // The engine's files; empty for the real data folder.
  std::function<std::unique_ptr<engine::FileSystem>(engine::Log&)> filesBackend;

  // A first launch: a fresh data folder.
  void startEngine(int width = 1080, int height = 1920, const std::string& cameras = "synthetic") {
    engine.reset();
    dataDir =
        std::filesystem::temp_directory_path() / ("vistora-app-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    launch(width, height, cameras);
  }
  // A second launch on the same data folder.
  void restartEngine(int width = 1080, int height = 1920, const std::string& cameras = "synthetic") {
    engine.reset();
    launch(width, height, cameras);
  }

 private:
  void launch(int width, int height, const std::string& cameras) {
    engine::EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.dataDirectory = dataDir.string();
    options.assetRoots = assetRootsFirst;
    options.assetRoots.push_back(std::string(VISTORA_SOURCE_DIR) + "/assets");
    options.seed = 1;
    options.threads = 2;
    options.logToStderr = false;
    engine::EngineBackends backends;
    backends.files = filesBackend;
    backends.cameras = [cameras](const engine::CameraBackendNeeds& needs, engine::Log&) {
      std::string error;
      return engine::makeCameraBackend(cameras, needs, error);
    };
    engine = std::make_unique<engine::Engine>(std::move(options), std::move(backends));
  }

 protected:
  void TearDown() override {
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(1.0 / 60.0);
  }
  // Frames while `busy()` holds, at most `limit`, each after the background
  // work so far has finished: what a decode or a save off the main thread
  // waits for, however loaded the machine is.
  void framesWhile(const std::function<bool()>& busy, int limit) {
    for (int i = 0; i < limit && busy(); ++i) {
      engine->background().waitIdle();
      frames(1);
    }
  }
  engine::Scene& scene() { return engine->scene(); }
  // The app opens on the home screen; a granted camera permission, as the
  // native side answers a Camera tap, opens the camera screen.
  void openCameraScreen() {
    scene().find(protocol::object::kHub)->sendMessage(protocol::callback::ProsoPermisijuZaKameru, std::string());
  }
  AppContext& app() { return appContext(*engine); }
  Podesavanja& podesavanja() { return app().podesavanja; }

  // The screen point over an object's world position, through the main camera.
  engine::Vec2 screenPointOf(const engine::SceneObject& object) {
    auto* camera = scene().find("Main Camera")->getComponent<engine::Camera>();
    engine::Vec3 p = camera->worldToScreenPoint(object.position());
    return {p.x, p.y};
  }
  void press(engine::Vec2 p) {
    engine->input().pressPointer(p.x, p.y);
    frames(1);
  }
  void move(engine::Vec2 p) {
    engine->input().movePointer(p.x, p.y);
    frames(1);
  }
  void release(engine::Vec2 p) {
    engine->input().releasePointer(p.x, p.y);
    frames(1);
  }
  void tap(const engine::SceneObject& object) {
    press(screenPointOf(object));
    release(screenPointOf(object));
  }
};

}  // namespace app_testing

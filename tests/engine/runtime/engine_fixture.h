/*
 * Builds a complete engine for each test and removes its data folder afterwards. Time passes only
 * as far as the test asks for it through frames(), and the seed and start date are constants, so
 * runs can be repeated.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/devices/camera_backends.h"
#include "engine/platform/clock.h"
#include "engine/platform/date_time.h"
#include "engine/runtime/engine.h"

namespace engine::testing {

// An engine on a small screen with a fresh data folder, a manual clock and
// the synthetic camera, stepped at a fixed 60 fps.
struct EngineFixture : ::testing::Test {
  std::filesystem::path dataDir;
  std::unique_ptr<Engine> engine;

  explicit EngineFixture(int width = 108, int height = 192) {
    // Process id and test name together keep test processes running side by side out of each
    // other's folder.
    dataDir =
        std::filesystem::temp_directory_path() / ("vistora-engine-test-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run that was cut short may have left a folder of the same name.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    EngineOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    options.dataDirectory = dataDir.string();
    options.seed = 7;
    options.threads = 2;
    options.logToStderr = false;
    EngineBackends backends;
    backends.clock =
        std::make_unique<ManualClock>(*DateTime::fromCalendar(2026, 12, 22, 10, 0, 0, 0, DateTimeKind::Utc));
    engine = std::make_unique<Engine>(std::move(options), std::move(backends));
  }
  ~EngineFixture() override {
    // The engine goes first, so nothing it does while shutting down finds its folder already gone.
    engine.reset();
    std::filesystem::remove_all(dataDir);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->step(1.0 / 60.0);
  }
  Scene& scene() { return engine->scene(); }
};

}  // namespace engine::testing

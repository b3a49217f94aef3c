#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine::testing {

// A scene stepped by hand in the engine's frame order, at a fixed 60 fps.
struct SceneFixture : ::testing::Test {
  Log log{64, false};
  std::vector<std::string> journal;  // before the scene: its components write here while it is torn down
  Scene scene{log};

  void frame(double dt = 1.0 / 60.0) {
    scene.clock().frame++;
    scene.clock().time += dt;
    scene.clock().deltaTime = dt;
    scene.runUpdates();
    scene.runRoutines();
    scene.runLateUpdates();
    journal.push_back("render");
    scene.runEndOfFrame();
    scene.flushDestroyed();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }
  std::vector<std::string> take() { return std::exchange(journal, {}); }
};

using Journal = std::vector<std::string>;

}  // namespace engine::testing

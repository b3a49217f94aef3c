#pragma once
#include <vector>

#include "engine/scene/component.h"

namespace engine {
class Engine;
}

namespace hosts::testing {

// What the scene's components lived through, kept by the test so that it
// outlives the scene.
struct SceneEvents {
  std::vector<bool> pauses;  // onPause arguments, in order
  int updates = 0;
  bool disabled = false;
  bool destroyed = false;
};

class LifecycleRecorder : public engine::Component {
 public:
  ENGINE_COMPONENT(LifecycleRecorder)
  LifecycleRecorder(SceneEvents& events, int quitAfterUpdates) : events_(events), quitAfter_(quitAfterUpdates) {}

 protected:
  void update() override;
  void onPause(bool paused) override { events_.pauses.push_back(paused); }
  void onDisable() override { events_.disabled = true; }
  void onDestroy() override { events_.destroyed = true; }

 private:
  SceneEvents& events_;
  int quitAfter_;  // 0: never asks to quit
};

// A still scene: a dark background, four coloured squares (one in each
// quarter) and a LifecycleRecorder.
void buildStillScene(engine::Engine& engine, SceneEvents& events, int quitAfterUpdates = 0);

}  // namespace hosts::testing

#pragma once

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

// The two rate dialogs, "RateDijalog_1" and "RateDijalog_2", switched off,
// each over a full-screen backdrop in front of every screen so that taps
// beside their buttons reach nothing below.
struct RateDialogs {
  engine::SceneObject* first = nullptr;
  engine::SceneObject* second = nullptr;
};
RateDialogs buildRateDialogs(engine::Engine& engine);

#pragma once
#include <functional>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine {
class Camera;
}

// The app's main camera ("Main Camera"), through which taps are ray-cast.
const engine::Camera* mainCamera(engine::Engine& engine);

// The scene object whose collider is nearest under a screen point, as seen
// through the main camera ("Main Camera"); nullptr when nothing is hit.
engine::SceneObject* objectUnderPoint(engine::Engine& engine, float x, float y);
// The same under the pointer's current position.
engine::SceneObject* objectUnderPointer(engine::Engine& engine);

// A controller's buttons, polled once a frame. The standard rule acts on a
// release over the button that took the last press; the release-only rule on
// whatever button lies under the release; clear-on-press forgets the pressed
// button at every press that hits anything.
class TapButtons {
 public:
  enum class Rule { Standard, ReleaseOnly, ClearOnPress };
  struct Button {
    engine::SceneObject* object = nullptr;
    std::function<void()> action;
    std::function<void()> onPress;  // the press look, where the button has one
  };

  explicit TapButtons(Rule rule = Rule::Standard) : rule_(rule) {}

  // In declared order: a hit is compared with each in turn.
  void add(engine::SceneObject* object, std::function<void()> action, std::function<void()> onPress = {});
  // Runs before every release ray, whether or not the tap completes (press
  // looks are undone here).
  void onEveryRelease(std::function<void()> restore) { restore_ = std::move(restore); }

  // Press first, then release, as the pointer reports them this frame.
  void poll(engine::Engine& engine);

  engine::SceneObject* temp_transform = nullptr;

 private:
  Rule rule_;
  std::vector<Button> buttons_;
  std::function<void()> restore_;
};

// Shows child `on` of a button and hides child `off` (press and normal looks).
void swapLooks(engine::SceneObject* button, int on, int off);
// Switches every child of a button off, then child `on` on.
void showOnlyChild(engine::SceneObject* button, int on);

/*
 * Turns pointer presses and releases into button actions by casting a ray through the main camera
 * and comparing the hit object with the registered buttons. TapButtons::poll keeps the pressed
 * button in `temp_transform` between frames and checks the release against it, unless the rule is
 * ReleaseOnly. Two helpers switch a button's child objects to change its look.
 */
#include "app/core/tap_buttons.h"

#include "engine/devices/input_state.h"
#include "engine/graphics/camera.h"
#include "engine/physics/raycast.h"
#include "engine/runtime/engine.h"

using namespace engine;

namespace {
// The "ignore ray casts" layer is not a default layer.
constexpr std::uint32_t kDefaultLayers = ~(1u << 2);
}  // namespace

const Camera* mainCamera(Engine& engine) {
  SceneObject* holder = engine.scene().find("Main Camera");
  return holder ? holder->getComponent<Camera>() : nullptr;
}

SceneObject* objectUnderPoint(Engine& engine, float x, float y) {
  const Camera* camera = mainCamera(engine);
  // With the camera missing or switched off nothing counts as hit, so no button reacts.
  if (!camera || !camera->isActiveAndEnabled()) return nullptr;
  auto hit =
      raycast(engine.scene(), camera->screenPointToRay({x, y}), std::numeric_limits<float>::infinity(), kDefaultLayers);
  return hit ? hit->object : nullptr;
}

SceneObject* objectUnderPointer(Engine& engine) {
  Vec2 p = engine.input().pointerPosition();
  return objectUnderPoint(engine, p.x, p.y);
}

void TapButtons::add(SceneObject* object, std::function<void()> action, std::function<void()> onPress) {
  buttons_.push_back({object, std::move(action), std::move(onPress)});
}

void TapButtons::poll(Engine& engine) {
  InputState& input = engine.input();
  if (input.pointerDown()) {
    SceneObject* hit = objectUnderPointer(engine);
    // Under the other rules, a press on an object that is no button leaves the earlier
    // `temp_transform` in place.
    if (hit && rule_ == Rule::ClearOnPress) temp_transform = nullptr;
    if (hit)
      for (Button& b : buttons_)
        if (b.object == hit) {
          temp_transform = b.object;
          if (b.onPress) b.onPress();
        }
  }
  if (input.pointerUp()) {
    if (restore_) restore_();
    SceneObject* hit = objectUnderPointer(engine);
    if (!hit) return;
    // Pressing one button and releasing over another therefore runs no action.
    if (rule_ != Rule::ReleaseOnly && hit != temp_transform) return;
    // Actions may switch this controller off; copy what is needed first.
    std::vector<std::function<void()>> actions;
    // An object added twice gets both of its actions run, in the order they were added.
    for (Button& b : buttons_)
      if (b.object == hit && b.action) actions.push_back(b.action);
    for (auto& act : actions) act();
  }
}

// An index past the last child is skipped; a negative one becomes a huge number in the cast and is
// skipped too.
void swapLooks(SceneObject* button, int on, int off) {
  if (!button) return;
  if (static_cast<std::size_t>(on) < button->childCount()) button->child(on).setActive(true);
  if (static_cast<std::size_t>(off) < button->childCount()) button->child(off).setActive(false);
}

void showOnlyChild(SceneObject* button, int on) {
  if (!button) return;
  // Hiding comes first, so an `on` out of range leaves the button with no visible child.
  for (auto& c : button->children()) c->setActive(false);
  if (static_cast<std::size_t>(on) < button->childCount()) button->child(on).setActive(true);
}

/*
 * Turns an object name from a script into a place on the screen to tap. A path suffix is resolved
 * to a single active object, the camera for its layer is chosen, and the centre of its collider is
 * projected through that camera. Where no sensible target exists, a ScriptFailure names the
 * reason, so callers get either a usable result or an exception.
 */
#include "hosts/headless/object_locator.h"

#include <cstdio>
#include <string>

#include "engine/graphics/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/scene/scene.h"
#include "hosts/headless/script_failure.h"

namespace hosts {
namespace {

std::string pointText(engine::Vec2 point) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.1f, %.1f)", point.x, point.y);
  return text;
}

}  // namespace

engine::SceneObject& findActiveObject(const engine::Scene& scene, std::string_view name) {
  auto found = scene.findByPathSuffix(name, true);
  if (found.empty()) throw ScriptFailure("no active object whose path ends with \"" + std::string(name) + "\"");
  if (found.size() > 1) {
    std::string paths;
    for (const auto* object : found) paths += (paths.empty() ? "" : ", ") + object->path();
    throw ScriptFailure("\"" + std::string(name) + "\" is ambiguous: " + paths);
  }
  return *found.front();
}

const engine::Camera* cameraForLayer(const engine::Scene& scene, int layer) {
  // Layers are bits of a 32-bit mask, and shifting by a number outside 0 to 31 is undefined.
  if (layer < 0 || layer > 31) return nullptr;
  const engine::Camera* chosen = nullptr;
  for (engine::Component* component : scene.components()) {
    auto* camera = dynamic_cast<const engine::Camera*>(component);
    // The shift binds before the &: a mask of binary 100 shifted right by 2 leaves 1, so that
    // camera draws layer 2.
    if (!camera || !camera->isActiveAndEnabled() || !(camera->cullingMask >> layer & 1u)) continue;
    // With >= a later camera wins a tie: depths 0, 1, 1 choose the third.
    if (!chosen || camera->depth >= chosen->depth) chosen = camera;
  }
  return chosen;
}

ScreenTarget screenTargetOf(const engine::SceneObject& object) {
  const auto* collider = object.getComponent<engine::BoxCollider>();
  // A disabled collider counts as missing.
  if (!collider || !collider->enabled()) throw ScriptFailure(object.path() + " has no enabled BoxCollider to tap");
  const engine::Camera* camera = cameraForLayer(object.scene(), object.layer());
  if (!camera)
    throw ScriptFailure("no active camera draws layer " + std::to_string(object.layer()) + " of " + object.path());
  engine::Vec3 screen = camera->worldToScreenPoint(collider->worldCenter());
  engine::PixelRect view = camera->pixelRect();
  engine::Vec2 point = screen.xy();
  // The z test is needed because a point behind the camera can still project inside the rectangle.
  // The right and top edges are outside: in a view from 0 with width 100, 99.9 is in and 100 is
  // not.
  bool inView = screen.z > 0 && point.x >= view.x && point.y >= view.y && point.x < view.x + view.width &&
                point.y < view.y + view.height;
  if (!inView)
    throw ScriptFailure("the collider of " + object.path() + " is off the viewport of " + camera->object().path() +
                        ", at " + pointText(point));
  return {point, camera};
}

}  // namespace hosts

#pragma once
#include <string_view>

#include "engine/core/math.h"

namespace engine {
class Camera;
class Scene;
class SceneObject;
}  // namespace engine

namespace hosts {

// The one active object whose path ends with `name` at a name boundary;
// throws ScriptFailure when there is none, or when there are several (then
// listing them, so the script can use a longer part of the path).
engine::SceneObject& findActiveObject(const engine::Scene& scene, std::string_view name);

// The camera that takes the taps for an object's layer: of the active
// cameras that draw the layer, the one with the highest depth (the last one
// created on equal depths), because it draws last, on top, and is the one
// the app casts its rays from. Null when no camera draws the layer.
const engine::Camera* cameraForLayer(const engine::Scene& scene, int layer);

struct ScreenTarget {
  engine::Vec2 point;  // pixels, origin bottom left
  const engine::Camera* camera;
};

// Where to tap to hit the object: the centre of its box collider seen
// through cameraForLayer(); throws ScriptFailure when the object has no
// collider, no camera draws it, or the centre lies off the camera's viewport.
ScreenTarget screenTargetOf(const engine::SceneObject& object);

}  // namespace hosts

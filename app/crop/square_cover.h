#pragma once
#include "engine/core/math.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// Places `object` (a unit collider and what lies on it, at its own z) so
// that, seen through `camera`, it covers the part of the screen that
// `viewport` (screen fractions, origin bottom left) names: the crop square
// over which fingers frame and swipe, whatever the screen's shape.
void coverViewport(engine::SceneObject& object, const engine::Camera& camera, engine::Rect viewport);

#pragma once
#include <string_view>

#include "engine/scene/message.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

// Calls the named method on every component of `target` that lists it, also
// while the object is switched off, as a direct call on a controller would.
// Messages skip inactive objects, but the hub must reach the home screen's
// controller while the home screen is off. A null target or a missing method
// does nothing but the scene's one warning per sender, target and method, so a
// screen that is not built yet is simply not reached; an error thrown by the
// method goes on to the caller.
void callByName(const engine::Component& sender, engine::SceneObject* target, std::string_view method,
                const engine::MessageArg& arg = {});

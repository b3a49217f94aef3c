/*
 * Each overload narrows its argument down to the owning scene and returns the one AppContext which
 * that scene keeps.
 */
#include "app/core/app_context.h"

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"

AppContext& appContext(engine::Scene& scene) { return scene.context<AppContext>(); }
AppContext& appContext(const engine::Component& component) { return appContext(component.scene()); }
AppContext& appContext(engine::Engine& engine) { return appContext(engine.scene()); }

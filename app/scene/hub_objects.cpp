#include "app/scene/hub_objects.h"

#include "app/core/komunikacija.h"
#include "engine/runtime/engine.h"

using namespace engine;

Komunikacija& buildHubObjects(Engine& engine) {
  Scene& scene = engine.scene();
  Komunikacija::resetDefaults();
  SceneObject& rateDijalog = scene.createObject("RateDijalog_1");
  rateDijalog.setActive(false);
  Komunikacija& hub = scene.createObject("Komunikacija").addComponent<Komunikacija>();
  hub.RateDijalog_1 = &rateDijalog;
  return hub;
}

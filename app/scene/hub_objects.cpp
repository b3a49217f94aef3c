#include "app/scene/hub_objects.h"

#include "app/core/komunikacija.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"

using namespace engine;

Komunikacija& buildHubObjects(Engine& engine) {
  Scene& scene = engine.scene();
  SceneObject& rateDijalog = scene.createObject("RateDijalog_1");
  rateDijalog.setActive(false);
  Komunikacija& hub = scene.createObject(std::string(protocol::object::kHub)).addComponent<Komunikacija>();
  hub.RateDijalog_1 = &rateDijalog;
  return hub;
}

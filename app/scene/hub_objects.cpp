#include "app/scene/hub_objects.h"

#include "app/core/komunikacija.h"
#include "app/core/notifikacije.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"

using namespace engine;

Komunikacija& buildHubObjects(Engine& engine) {
  Komunikacija& hub = engine.scene().createObject(std::string(protocol::object::kHub)).addComponent<Komunikacija>();
  // After the hub: objects go in the order they were made, and the closing hub schedules through this one.
  engine.scene().createObject(std::string(protocol::object::kReminders)).addComponent<Notifikacije>();
  return hub;
}

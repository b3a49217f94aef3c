/*
 * Makes the object under the protocol's name for it and returns its new component.
 */
#include "app/scene/hub_objects.h"

#include "app/core/komunikacija.h"
#include "app/protocol/protocol.h"
#include "engine/runtime/engine.h"

using namespace engine;

Komunikacija& buildHubObjects(Engine& engine) {
  return engine.scene().createObject(std::string(protocol::object::kHub)).addComponent<Komunikacija>();
}

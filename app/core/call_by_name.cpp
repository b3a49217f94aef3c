/*
 * Delivers a named call in two passes: it takes a snapshot of the target's components, then looks
 * the name up in each one's message table and calls the handlers that fit the argument. If none
 * took the call, the scene is told.
 */
#include "app/core/call_by_name.h"

#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

using namespace engine;

void callByName(const Component& sender, SceneObject* target, std::string_view method, const MessageArg& arg) {
  if (!target || target->destroyed()) return;
  // The method may add or remove components; go over the ones present now.
  std::vector<Component*> receivers;
  for (const auto& component : target->components()) receivers.push_back(component.get());
  bool received = false;
  for (Component* component : receivers) {
    const MessageTable* table = component->messages();
    const MessageTable::Handler* handler = table ? table->find(method) : nullptr;
    // A listed method whose parameter does not fit counts as not received.
    if (!handler || !MessageTable::fits(*handler, arg)) continue;
    received = true;
    handler->call(*component, arg);
  }
  if (!received) target->scene().reportMissingReceiver(&sender, *target, method);
}

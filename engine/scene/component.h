#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/field_visitor.h"
#include "engine/scene/message.h"
#include "engine/scene/routine.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

// Behaviour attached to a scene object. The scene calls, in this order:
// awake (once, at the first activation of the object), onEnable (each time
// the component becomes active and enabled), start (once, before its first
// update), update and lateUpdate (every frame while active and enabled),
// onDisable, and onDestroy. onPause goes to every active component when the
// app goes to the background (true) and comes back (false).
class Component {
 public:
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The class name, as the dump shows it.
  virtual std::string_view typeName() const = 0;
  // The component's fields, for the dump.
  virtual void describe(FieldVisitor&) const {}
  // The named methods that messages reach.
  virtual const MessageTable* messages() const { return nullptr; }

  SceneObject& object() const { return *object_; }
  Scene& scene() const;
  Engine& engine() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, and its object active in the scene.
  bool isActiveAndEnabled() const;
  // Its place in the scene's creation order.
  std::uint64_t order() const { return order_; }

  // Starts a routine owned by this component; it runs at once up to its first
  // wait. Refused (with a log line) while the object is not active.
  void startRoutine(Routine routine, std::string name = {});
  void stopRoutine(std::string_view name);
  void stopAllRoutines();
  bool isRoutineRunning(std::string_view name) const;

 protected:
  Component() = default;

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onPause(bool /*paused*/) {}

 private:
  friend class Scene;
  friend class SceneObject;

  SceneObject* object_ = nullptr;
  std::uint64_t order_ = 0;  // place in the scene's creation order
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool notifiedEnabled_ = false;  // received onEnable without a matching onDisable
  bool destroyed_ = false;
};

// Names a component class for the dump: ENGINE_COMPONENT(kontrolaKamere).
#define ENGINE_COMPONENT(Name) \
  std::string_view typeName() const override { return #Name; }

}  // namespace engine

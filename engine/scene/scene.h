#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/scene/components_of.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Engine;
class Log;

// The one scene of the app: the object tree, the registry of components in
// creation order, their lifecycle notifications, routines and deferred
// destruction.
class Scene {
 public:
  Scene(Log& log, Engine* engine = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new active object under parent (nullptr: a root).
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Destroyed at the end of the frame: it leaves the active scene at once.
  void destroy(SceneObject& object);

  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  // Every object, parents before children.
  void forEachObject(const std::function<void(SceneObject&)>& visit) const;
  // The first object with this name that is active in the scene.
  SceneObject* find(std::string_view name) const;
  // An object by its full path ("/Root/Child"), active or not.
  SceneObject* findByPath(std::string_view path) const;
  // Objects whose path ends with the given suffix at a name boundary
  // ("Child" or "Root/Child" both match "/Root/Child").
  std::vector<SceneObject*> findByPathSuffix(std::string_view suffix, bool activeOnly) const;

  // --- frame phases, called by the engine in this order
  void runUpdates();
  void runRoutines() { routines_.runFramePhase(clock_); }
  void runLateUpdates();
  void runEndOfFrame() { routines_.runEndOfFramePhase(clock_); }
  void flushDestroyed();
  void notifyPause(bool paused);
  // Destroys everything, with onDisable/onDestroy notifications.
  void clear();

  // The size in pixels of the screen the scene is shown on.
  Vec2 screenSize() const { return screenSize_; }
  void setScreenSize(Vec2 size) { screenSize_ = size; }

  FrameClock& clock() { return clock_; }
  const FrameClock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }
  Engine* engine() const { return engine_; }
  Log& log() const { return log_; }
  // Every live component, in creation order.
  const std::vector<Component*>& components() const { return components_; }
  // The live components that are a T, in creation order: kept as components
  // come and go, so what a frame walks (cameras, renderers) costs no test of
  // every component. The view stays valid and changes with the scene, so the
  // scene must not change while it is walked.
  template <class T>
  ComponentsOf<T> componentsOf() const;
  // Those of them that are active and enabled (that had onEnable last), in
  // creation order.
  template <class T>
  ComponentsOf<T> enabledComponentsOf() const;
  // Changes whenever objects or components are freed or an object moves to
  // another parent, so pointers kept across frames know to look again.
  std::uint64_t structureVersion() const { return structureVersion_; }

  // Calls a component's lifecycle method; an exception ends only that call
  // and is logged.
  void invoke(Component& component, void (Component::*method)(), std::string_view what);

  // The scene's one T, made on first use and destroyed after every object:
  // what an app's components share without globals, so two engines in one
  // process never see each other's state.
  template <class T>
  T& context();

  // A message that reached an object without a receiver for it: one warning
  // per sender, receiver and message, unless the message is expected to land
  // later (declared with expectLater).
  void reportMissingReceiver(const Component* sender, const SceneObject& receiver, std::string_view method);
  // Messages whose receivers are not built yet: missing them is quiet.
  void expectLater(std::string_view method) { expectedLater_.emplace(method); }
  bool isExpectedLater(std::string_view method) const { return expectedLater_.count(std::string(method)) > 0; }

 private:
  friend class SceneObject;
  friend class Component;

  // The components of one type, found by dynamic_cast once, when they arrive.
  struct TypeIndex {
    std::type_index type;
    bool (*matches)(const Component&);
    std::vector<Component*> members;
    std::vector<Component*> enabled;
  };
  template <class T>
  const TypeIndex& indexOf() const {
    return indexOf(typeid(T), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
  }
  const TypeIndex& indexOf(std::type_index type, bool (*matches)(const Component&)) const;
  // Moves a component into or out of the enabled lists.
  void listEnabled(Component& component);
  // Visits the components made before `madeBefore` that are active and
  // enabled when their turn comes, in creation order: what checking each one
  // of a snapshot of every component would visit, at the cost of the enabled.
  template <class Visit>
  void forEachEnabled(std::uint64_t madeBefore, Visit visit);
  void registerComponent(Component& component);
  void forgetComponents(const std::vector<Component*>& gone);
  // Brings a component's notifications in line with its active state.
  void refresh(Component& component);
  void refreshSubtree(SceneObject& object);
  void destroyNow(SceneObject& object);
  void collectForDestruction(SceneObject& object);

  Log& log_;
  Engine* engine_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;
  mutable std::vector<std::unique_ptr<TypeIndex>> typeIndexes_;  // owned apart: views keep their address
  std::vector<SceneObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  RoutineScheduler routines_;
  FrameClock clock_;
  Vec2 screenSize_{1080, 1920};
  std::uint64_t structureVersion_ = 0;
  std::uint64_t componentsMade_ = 0;
  std::vector<Component*> enabled_;  // active and enabled, in creation order
  std::uint64_t enabledChanges_ = 0;
  std::unordered_set<std::string> reportedMissing_;
  std::unordered_set<std::string> expectedLater_;
  // Declared last: destroyed after the objects (the destructor clears them first anyway).
  std::vector<std::pair<std::type_index, std::shared_ptr<void>>> contexts_;
};

template <class T>
ComponentsOf<T> Scene::componentsOf() const {
  static_assert(std::is_base_of_v<Component, T>);
  return ComponentsOf<T>(indexOf<T>().members);
}

template <class T>
ComponentsOf<T> Scene::enabledComponentsOf() const {
  static_assert(std::is_base_of_v<Component, T>);
  return ComponentsOf<T>(indexOf<T>().enabled);
}

template <class T>
T& Scene::context() {
  for (auto& [type, value] : contexts_)
    if (type == std::type_index(typeid(T))) return *static_cast<T*>(value.get());
  auto value = std::make_shared<T>();
  contexts_.emplace_back(std::type_index(typeid(T)), value);
  return *value;
}

}  // namespace engine

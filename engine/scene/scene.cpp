/*
 * Owns the tree of objects, tells components about their life and drives them through each frame.
 * An attached component is registered and goes through refresh(), which compares what it should be
 * with what it was last told and sends awake, onEnable or onDisable. The same comparison maintains
 * the enabled list, which the update passes walk in creation order. Destruction is queued for
 * flushDestroyed(), which sends the last notifications, takes components out of the registry and
 * only then frees them.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/component.h"

namespace engine {

Scene::Scene(Log& log, Engine* engine)
    : log_(log),
      engine_(engine),
      routines_(log, [](const Component& c) { return std::string(c.typeName()) + " on " + c.object().path(); }) {}

// Clearing happens while the members still live, because onDisable and onDestroy may reach the
// routines, the log or a context.
Scene::~Scene() { clear(); }

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
  SceneObject& ref = *object;
  ref.parent_ = parent;
  ref.activeInScene_ = !parent || parent->activeInScene_;
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  return ref;
}

void Scene::destroy(SceneObject& object) {
  if (std::find(pendingObjects_.begin(), pendingObjects_.end(), &object) == pendingObjects_.end())
    pendingObjects_.push_back(&object);
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& visit) const {
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    visit(o);
    for (auto& c : o.children_) walk(*c);
  };
  for (auto& r : roots_) walk(*r);
}

SceneObject* Scene::find(std::string_view name) const {
  SceneObject* found = nullptr;
  forEachObject([&](SceneObject& o) {
    if (!found && o.name_ == name && o.activeInScene()) found = &o;
  });
  return found;
}

SceneObject* Scene::findByPath(std::string_view path) const {
  if (path.starts_with('/')) path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name_ != rootName) continue;
    if (slash == std::string_view::npos) return r.get();
    // Roots may share a name: when this one lacks the rest of the path, the next of that name is
    // tried.
    if (SceneObject* o = r->findChild(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

std::vector<SceneObject*> Scene::findByPathSuffix(std::string_view suffix, bool activeOnly) const {
  if (suffix.starts_with('/')) suffix.remove_prefix(1);
  // The leading slash makes a match begin at a whole name: "/Child" ends "/Root/Child" but not
  // "/Root/GrandChild".
  std::string tail = "/" + std::string(suffix);
  std::vector<SceneObject*> found;
  forEachObject([&](SceneObject& o) {
    if (activeOnly && !o.activeInScene()) return;
    std::string p = o.path();
    if (p.size() >= tail.size() && p.compare(p.size() - tail.size(), tail.size(), tail) == 0) found.push_back(&o);
  });
  return found;
}

void Scene::invoke(Component& component, void (Component::*method)(), std::string_view what) {
  try {
    (component.*method)();
  } catch (const std::exception& e) {
    log_.error(std::string(component.typeName()) + "." + std::string(what) + " on " + component.object().path() + ": " +
               e.what());
  }
}

const Scene::TypeIndex& Scene::indexOf(std::type_index type, bool (*matches)(const Component&)) const {
  for (const auto& index : typeIndexes_)
    if (index->type == type) return *index;
  // Filled from components_, which is in creation order, so both lists start out sorted, as later
  // binary searches need.
  auto index = std::make_unique<TypeIndex>(TypeIndex{type, matches, {}, {}});
  for (Component* c : components_)
    if (matches(*c)) {
      index->members.push_back(c);
      if (c->notifiedEnabled_) index->enabled.push_back(c);
    }
  typeIndexes_.push_back(std::move(index));
  return *typeIndexes_.back();
}

void Scene::registerComponent(Component& component) {
  // Orders only grow, so appending keeps the lists sorted. The type indexes are updated before
  // refresh(), because awake and onEnable run inside it and may already ask for components by
  // type.
  component.order_ = componentsMade_++;
  components_.push_back(&component);
  for (auto& index : typeIndexes_)
    if (index->matches(component)) index->members.push_back(&component);
  refresh(component);
}

void Scene::forgetComponents(const std::vector<Component*>& gone) {
  const auto isGone = [&](Component* c) { return std::find(gone.begin(), gone.end(), c) != gone.end(); };
  std::erase_if(components_, isGone);
  std::erase_if(pendingComponents_, isGone);
  if (std::erase_if(enabled_, isGone) > 0) ++enabledChanges_;
  for (auto& index : typeIndexes_) {
    std::erase_if(index->members, isGone);
    std::erase_if(index->enabled, isGone);
  }
}

namespace {

// The first of a list in creation order that was made at `order` or later.
std::vector<Component*>::iterator firstFrom(std::vector<Component*>& list, std::uint64_t order) {
  // With orders 3, 7 and 9 in the list, asking for 8 gives the component made as 9, and asking for
  // 10 gives the end.
  return std::lower_bound(list.begin(), list.end(), order,
                          [](const Component* c, std::uint64_t o) { return c->order() < o; });
}

// Puts the component into a list in creation order, or takes it out; true when the list changed.
bool setListed(std::vector<Component*>& list, Component& component, bool listed) {
  auto at = firstFrom(list, component.order());
  const bool there = at != list.end() && *at == &component;
  if (listed == there) return false;
  if (listed)
    list.insert(at, &component);
  else
    list.erase(at);
  return true;
}

}  // namespace

void Scene::listEnabled(Component& component) {
  if (setListed(enabled_, component, component.notifiedEnabled_)) ++enabledChanges_;
  for (auto& index : typeIndexes_)
    if (index->matches(component)) setListed(index->enabled, component, component.notifiedEnabled_);
}

template <class Visit>
void Scene::forEachEnabled(std::uint64_t madeBefore, Visit visit) {
  // The list is walked live, a place kept by creation order: a component
  // enabled or disabled by one visited before it is seen as it is by then.
  std::size_t at = 0;
  // next is one past the order last visited and, unlike at, stays right when the list changes. Say
  // orders 2, 5 and 9 are listed and the visit to 5 disables 2: at is 2, but only 5 and 9 remain,
  // so the walk would end there. Searching from order 6 gives index 1, and 9 gets its turn.
  std::uint64_t changes = enabledChanges_, next = 0;
  for (;;) {
    if (changes != enabledChanges_) {
      changes = enabledChanges_;
      at = firstFrom(enabled_, next) - enabled_.begin();
    }
    if (at == enabled_.size() || enabled_[at]->order_ >= madeBefore) return;
    Component& c = *enabled_[at++];
    next = c.order_ + 1;
    visit(c);
  }
}

void Scene::refresh(Component& c) {
  bool active = c.object_->activeInScene() && !c.destroyed_;
  if (active && !c.awoken_) {
    // Set before the call, so that a refresh from within awake does not run it again.
    c.awoken_ = true;
    invoke(c, &Component::awake, "awake");
    active = c.object_->activeInScene() && !c.destroyed_;  // awake may have switched it off
  }
  bool wanted = active && c.enabled_;
  if (wanted == c.notifiedEnabled_) return;
  // State and lists are settled before the call: if onEnable switches the component off again, the
  // nested refresh finds it enabled and sends the matching onDisable.
  c.notifiedEnabled_ = wanted;
  listEnabled(c);
  invoke(c, wanted ? &Component::onEnable : &Component::onDisable, wanted ? "onEnable" : "onDisable");
}

void Scene::refreshSubtree(SceneObject& object) {
  // Pointers are copied, since a notification may attach components or create children and so
  // reallocate the object's own vectors.
  std::vector<Component*> own;
  for (auto& c : object.components_) own.push_back(c.get());
  for (Component* c : own) {
    refresh(*c);
    // This goes by the object's activity: a component that is merely disabled on an active object
    // keeps its routines here.
    if (!object.activeInScene()) routines_.stopAll(*c);
  }
  std::vector<SceneObject*> children;
  // A child switched off by itself is inactive whatever its parent does, so nothing below it can
  // have changed.
  for (auto& c : object.children_)
    if (c->activeSelf_) children.push_back(c.get());
  for (SceneObject* child : children) refreshSubtree(*child);
}

// Components made during a phase wait for the next frame's.
void Scene::runUpdates() {
  // One limit serves both passes, so a component made by a start() gets neither start nor update
  // in this call.
  const std::uint64_t madeBefore = componentsMade_;
  forEachEnabled(madeBefore, [&](Component& c) {
    if (c.started_) return;
    c.started_ = true;
    invoke(c, &Component::start, "start");
  });
  // A component first enabled during this pass has had no start yet, so it waits for the next
  // frame.
  forEachEnabled(madeBefore, [&](Component& c) {
    if (c.started_) invoke(c, &Component::update, "update");
  });
}

void Scene::runLateUpdates() {
  forEachEnabled(componentsMade_, [&](Component& c) {
    if (c.started_) invoke(c, &Component::lateUpdate, "lateUpdate");
  });
}

void Scene::notifyPause(bool paused) {
  // A copy is walked, as onPause may add components; those are not told. Unlike the updates, this
  // reaches disabled components too, as long as their object is active.
  const std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot) {
    if (c->destroyed_ || !c->object_->activeInScene()) continue;
    try {
      c->onPause(paused);
    } catch (const std::exception& e) {
      log_.error(std::string(c->typeName()) + ".onPause on " + c->object_->path() + ": " + e.what());
    }
  }
}

void Scene::collectForDestruction(SceneObject& object) {
  object.destroyed_ = true;
  for (auto& c : object.children_) collectForDestruction(*c);
}

void Scene::destroyNow(SceneObject& object) {
  // Children first, so that a parent's onDestroy still sees a whole subtree
  // gone rather than half of it.
  for (auto& child : object.children_) destroyNow(*child);
  for (auto& c : object.components_) {
    Component& comp = *c;
    // Marked first, so that refresh() can only send onDisable and not awake.
    comp.destroyed_ = true;
    refresh(comp);
    routines_.stopAll(comp);
    if (comp.awoken_) invoke(comp, &Component::onDestroy, "onDestroy");
  }
}

void Scene::flushDestroyed() {
  if (!pendingComponents_.empty() || !pendingObjects_.empty()) ++structureVersion_;
  // The notifications may queue more, so each round takes the queues over and the loop goes on
  // until both stay empty.
  while (!pendingComponents_.empty() || !pendingObjects_.empty()) {
    auto components = std::move(pendingComponents_);
    pendingComponents_.clear();
    for (Component* c : components) {
      if (c->destroyed_) continue;
      c->destroyed_ = true;
      refresh(*c);
      routines_.stopAll(*c);
      if (c->awoken_) invoke(*c, &Component::onDestroy, "onDestroy");
      forgetComponents({c});
      auto& owned = c->object_->components_;
      std::erase_if(owned, [c](auto& p) { return p.get() == c; });
    }

    auto objects = std::move(pendingObjects_);
    pendingObjects_.clear();
    for (SceneObject* o : objects) {
      // Skip objects already removed with a destroyed ancestor.
      bool inTree = false;
      // The object may already be freed here, so its pointer is only compared with addresses in
      // the tree and not followed until found.
      forEachObject([&](SceneObject& x) { inTree = inTree || &x == o; });
      if (!inTree) continue;
      destroyNow(*o);
      collectForDestruction(*o);
      // Gathered while the subtree still exists, because erasing the object from its siblings
      // frees all of it at once.
      std::vector<Component*> doomed;
      std::function<void(SceneObject&)> gather = [&](SceneObject& x) {
        for (auto& c : x.components_) doomed.push_back(c.get());
        for (auto& ch : x.children_) gather(*ch);
      };
      gather(*o);
      forgetComponents(doomed);
      auto& siblings = o->parent_ ? o->parent_->children_ : roots_;
      std::erase_if(siblings, [o](auto& p) { return p.get() == o; });
    }
  }
}

void Scene::reportMissingReceiver(const Component* sender, const SceneObject& receiver, std::string_view method) {
  if (isExpectedLater(method)) return;
  std::string from = sender ? std::string(sender->typeName()) + " on " + sender->object().path() : "outside";
  // The whole text is the key for warning once, so receivers with equal paths share one warning.
  std::string line = "message " + std::string(method) + " from " + from + " to " + receiver.path() + ": no receiver";
  if (reportedMissing_.insert(line).second) log_.warning(line);
}

void Scene::clear() {
  for (auto& r : roots_) destroy(*r);
  flushDestroyed();
}

}  // namespace engine

/*
 * Carries out what an object in the scene tree does to itself and its subtree: switching,
 * reparenting, placing and passing messages. A change of activity or parent first corrects the
 * inherited state of the whole subtree and then has the scene notify the components. World
 * matrices are cached: a move only marks the subtree dirty, and localToWorld() computes again on
 * demand. Components are owned here but registered and destroyed through the scene.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

std::string SceneObject::path() const {
  std::string p = parent_ ? parent_->path() : std::string();
  return p + "/" + name_;
}

void SceneObject::inheritActive() {
  const bool active = activeSelf_ && (!parent_ || parent_->activeInScene_);
  if (active == activeInScene_) return;  // the subtree follows from this object's state, which stands
  activeInScene_ = active;
  for (auto& c : children_) c->inheritActive();
}

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Every object's state is right before the first notification reads any.
  inheritActive();
  scene_->refreshSubtree(*this);
}

// An empty path gives the object itself. Among siblings of one name the first is followed.
SceneObject* SceneObject::findChild(std::string_view relativePath) const {
  const SceneObject* current = this;
  while (!relativePath.empty()) {
    auto slash = relativePath.find('/');
    std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view() : relativePath.substr(slash + 1);
    const SceneObject* next = nullptr;
    for (auto& c : current->children_)
      if (c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

std::size_t SceneObject::siblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return i;
  return 0;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldTransform) {
  if (newParent == parent_) return;
  for (SceneObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // never under one of its own descendants
  // Read under the old parent, because the links changed below decide what these calls return.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();

  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
  // Ownership is taken out first, so the erase drops an empty pointer and not this object.
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  auto& to = newParent ? newParent->children_ : scene_->roots_;
  to.push_back(std::move(self));
  parent_ = newParent;
  ++scene_->structureVersion_;
  moved();
  inheritActive();

  if (keepWorldTransform) {
    setPosition(worldPos);
    setRotation(worldRot);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 6 under a parent scale of 2 becomes 3. Under a parent scale of 0 no local
    // value could restore it, so the 6 is stored as it is.
    auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    setLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                   divide(worldScale.z, parentScale.z)});
  }
  // Notifications come last, so components see the new parent, placement and activity together.
  scene_->refreshSubtree(*this);
}

void SceneObject::moved() {
  // A clean object has clean ancestors, since localToWorld() works those out first. Below a dirty
  // one everything is therefore dirty already, and the walk can stop.
  if (worldDirty_) return;
  worldDirty_ = true;
  for (auto& c : children_) c->moved();
}

const Mat4& SceneObject::localToWorld() const {
  if (worldDirty_) {
    const Mat4 m = local_.matrix();
    world_ = parent_ ? parent_->localToWorld() * m : m;
    worldDirty_ = false;
    // The version counts recomputations, not moves: two moves with no read between them raise it
    // once, at the next read.
    ++worldVersion_;
  }
  return world_;
}

Vec3 SceneObject::position() const {
  return parent_ ? parent_->localToWorld().transformPoint(local_.position) : local_.position;
}

void SceneObject::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->worldToLocal().transformPoint(world) : world);
}

Quat SceneObject::rotation() const { return parent_ ? parent_->rotation() * local_.rotation : local_.rotation; }

void SceneObject::setRotation(Quat world) { setLocalRotation(parent_ ? parent_->rotation().inverse() * world : world); }

Vec3 SceneObject::lossyScale() const {
  Vec3 s = local_.scale;
  for (const SceneObject* p = parent_; p; p = p->parent_) s = s.scaled(p->local_.scale);
  return s;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // The owner must be set and the component stored before it is registered, which may run awake
  // and onEnable right away.
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_->registerComponent(c);
}

void SceneObject::destroyComponent(Component& component) {
  if (component.object_ != this) return;
  scene_->pendingComponents_.push_back(&component);
}

void SceneObject::sendMessage(std::string_view method, const MessageArg& arg, const Component* sender) {
  if (!activeInScene()) return;
  // A copy, because a handler may attach components to this object. Disabled components receive
  // messages too.
  std::vector<Component*> receivers;
  for (auto& c : components_)
    if (!c->destroyed_) receivers.push_back(c.get());
  bool received = false;
  for (Component* c : receivers) {
    const MessageTable* table = c->messages();
    const MessageTable::Handler* handler = table ? table->find(method) : nullptr;
    if (!handler) continue;
    // A handler that takes another argument still counts as a receiver, so the mismatch is warned
    // about below without a second warning for a missing receiver.
    received = true;
    if (!MessageTable::fits(*handler, arg)) {
      scene_->log().warning("message " + std::string(method) + "(" + describeMessageArg(arg) + ") to " + path() + ": " +
                            std::string(c->typeName()) + " takes another argument");
      continue;
    }
    try {
      handler->call(*c, arg);
    } catch (const std::exception& e) {
      scene_->log().error(std::string(c->typeName()) + "." + std::string(method) + " on " + path() + ": " + e.what());
    }
  }
  if (!received) scene_->reportMissingReceiver(sender, *this, method);
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

// A node of the scene tree: a name, a transform relative to its parent, its
// own active flag, a layer and components. It is active in the scene when it
// and all its ancestors are active. Objects are owned by the scene; a pointer
// to one stays valid until the end of the frame in which it is destroyed.
class SceneObject {
 public:
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "/Root/Child/Grandchild".
  std::string path() const;
  Scene& scene() const { return *scene_; }

  // --- activation
  bool activeSelf() const { return activeSelf_; }
  bool activeInScene() const { return activeInScene_ && !destroyed_; }
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }

  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  // --- hierarchy
  SceneObject* parent() const { return parent_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject& child(std::size_t index) const { return *children_.at(index); }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  // A descendant by relative path ("Buttons/Capture"), active or not.
  SceneObject* findChild(std::string_view relativePath) const;
  // Moves the object under another parent (nullptr: a root), keeping its
  // local transform, or its world position, rotation and scale.
  void setParent(SceneObject* newParent, bool keepWorldTransform = false);
  std::size_t siblingIndex() const;

  // --- transform
  const Transform& local() const { return local_; }
  Vec3 localPosition() const { return local_.position; }
  Quat localRotation() const { return local_.rotation; }
  Vec3 localEulerAngles() const { return local_.rotation.toEuler(); }
  Vec3 localScale() const { return local_.scale; }
  void setLocalPosition(Vec3 p) {
    local_.position = p;
    moved();
  }
  void setLocalRotation(Quat q) {
    local_.rotation = q;
    moved();
  }
  void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
  void setLocalScale(Vec3 s) {
    local_.scale = s;
    moved();
  }
  // Kept from the last call while neither this object nor an ancestor moved.
  const Mat4& localToWorld() const;
  // Changes whenever localToWorld() may give another matrix, so what is built
  // from it can be kept while it stays; never 0.
  std::uint64_t worldVersion() const {
    localToWorld();
    return worldVersion_;
  }
  Mat4 worldToLocal() const { return localToWorld().inverse(); }
  Vec3 position() const;
  void setPosition(Vec3 world);
  Quat rotation() const;
  void setRotation(Quat world);
  // World scale, ignoring any skew that rotated parents may introduce.
  Vec3 lossyScale() const;

  // --- components
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& child : children_)
      if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Destroys one component at the end of the frame.
  void destroyComponent(Component& component);

  // Calls the named method on every component of this object that has one.
  // Not delivered while the object is inactive; a missing receiver logs one
  // warning per sender, receiver and message (Scene::reportMissingReceiver).
  // `sender` names the caller in the warning for a missing receiver.
  void sendMessage(std::string_view method, const MessageArg& arg = {}, const Component* sender = nullptr);

 private:
  friend class Scene;
  SceneObject(Scene& scene, std::string name);
  void attach(std::unique_ptr<Component> component);
  // Takes the state that follows from the parent's into the whole subtree.
  void inheritActive();
  // The world matrices of this object and its descendants are out of date.
  void moved();

  Scene* scene_;
  std::string name_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform local_;
  bool activeSelf_ = true;
  bool activeInScene_ = true;  // it and every ancestor active
  bool destroyed_ = false;
  // A clean matrix has clean ancestors, so a dirty object's descendants are dirty too.
  mutable bool worldDirty_ = true;
  mutable Mat4 world_;
  mutable std::uint64_t worldVersion_ = 0;
  int layer_ = 0;
};

}  // namespace engine

#pragma once
// A named node of the scene: tag, layer, active flag, transform, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/transform.hpp"

namespace engine {

class World;

/// The tags the engine itself knows.
namespace tags {
/// Every object's tag until it is given another.
inline constexpr std::string_view Untagged = "Untagged";
/// The tag of the camera that Camera::main() returns.
inline constexpr std::string_view MainCamera = "MainCamera";
}  // namespace tags

class GameObject final : public Object {
 public:
  GameObject(World& world, std::string name);
  ~GameObject() override;

  World& world() const { return *world_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string_view tag) { tag_ = tag; }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// 0 to 31; names come from the project's layer table.
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  /// Kept up to date on activation and re-parenting: the frame loop asks it for every hook.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activation creates (first time) and enables the subtree's components; deactivation disables
  /// them and stops their sequences and repeating tasks.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const;
  /// A descendant by "Child/Grandchild" names, inactive ones included.
  GameObject* findChild(std::string_view path) const;

  /// Not removed by single-mode scene loads.
  bool keptAcrossScenes() const;
  /// Destroyed at the end of the frame (or later); still usable until then.
  bool destroyQueued() const { return destroyQueued_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    attach(std::move(component));
    return ref;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (T* t = as<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (T* t = as<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
  }
  /// This object first, then its descendants depth-first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }
  /// This object first, then up the parents.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (T* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  /// A component by its class name ("GameManager").
  Component* getComponentByTypeName(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  friend class ObjectRegistry;

  // The component as a T, or null. A final class (most components) is told by its exact type,
  // which costs a type comparison; other classes need the full cast.
  template <class T>
  static T* as(Component* c) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
    } else {
      return dynamic_cast<T*>(c);
    }
  }

  void attach(std::unique_ptr<Component> component);
  /// Recomputes activeInHierarchy for this object and its subtree from the parents' state.
  void refreshHierarchy();
  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_.children())
      child->gameObject().collectInChildren(out, includeInactive);
  }

  World* world_;
  std::string name_;
  std::string tag_{tags::Untagged};
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool kept_ = false;
  bool destroyQueued_ = false;
  bool destroyed_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

/*
 * Keeps an object's cached active state in step with its ancestors and ties new components to
 * their object and world. Flags are updated here first, and the world then runs the activation or
 * deactivation.
 */
#include "engine/game_object.hpp"

#include "engine/assert.hpp"
#include "engine/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setLayer(int layer) {
  TRIDRIVE_ASSERT(layer >= 0 && layer < 32, "layers are 0 to 31");
  layer_ = layer;
}

void GameObject::refreshHierarchy() {
  // Reads the parent's cached flag, so a parent must be refreshed before its children; the
  // recursion goes top down for that reason.
  activeInHierarchy_ = activeSelf_ && (!parent() || parent()->activeInHierarchy_);
  for (Transform* child : transform_.children()) child->gameObject().refreshHierarchy();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !parent() || parent()->activeInHierarchy();
  activeSelf_ = active;
  refreshHierarchy();
  // Under an inactive parent the subtree was inactive before and stays so, and only activeSelf_
  // changes.
  if (!parentActive || destroyed_) return;
  if (active) {
    world_->activateTree(*this);
  } else {
    world_->deactivateTree(*this);
  }
}

GameObject* GameObject::parent() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

GameObject* GameObject::findChild(std::string_view path) const {
  Transform* t = transform_.find(path);
  return t ? &t->gameObject() : nullptr;
}

bool GameObject::keptAcrossScenes() const {
  // Only the root's kept_ counts; a flag on a child has no effect.
  const GameObject* o = this;
  while (o->parent()) o = o->parent();
  return o->kept_;
}

Component* GameObject::getComponentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && world_->typeNameOf(*c) == typeName) return c.get();
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> component) {
  TRIDRIVE_ASSERT(!destroyed_, "component added to a destroyed object");
  // The back pointers are set before registration, so the world receives a component that can
  // already reach its object and transform.
  component->world_ = world_;
  component->object_ = this;
  component->transform_ = &transform_;
  Component& ref = *component;
  components_.push_back(std::move(component));
  world_->registerComponent(ref);
}

}  // namespace engine

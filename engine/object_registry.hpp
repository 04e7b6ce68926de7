#pragma once
// The World's objects and components: creation order, the per-hook lists the frame loop walks,
// the components waiting for their onStart, the destroy queues, and the finds. Private to the
// engine: game code goes through World.
//
// Per-hook lists: the frame loop calls onPhysicsStep, onFrame and onLateFrame only on the
// components whose class overrides the hook. A class's answer is learnt the first time the base
// (empty) hook runs for one of its components: that component leaves the list and later ones of
// the class never join it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object.hpp"

namespace engine {

class Component;
class GameObject;
class World;

/// The hooks the frame loop walks every frame or step.
enum class FrameHook : std::uint8_t { PhysicsStep, Frame, LateFrame };
inline constexpr int kFrameHookCount = 3;
constexpr std::uint8_t hookBit(FrameHook hook) { return static_cast<std::uint8_t>(1u << static_cast<int>(hook)); }

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  GameObject& createObject(World& world, std::string name);
  /// A new component joins the creation order, the lists of the hooks its class may override and
  /// the components waiting for onStart.
  void addComponent(Component& component);

  /// Every object, in creation order (destroyed ones until the next compact).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Every component, in creation order (destroyed ones until the next compact).
  const std::vector<Component*>& components() const { return components_; }
  /// The components of one hook, in creation order. Entries may be null (left the list); the
  /// list may grow while it is walked, so walk it by index.
  std::vector<Component*>& hookList(FrameHook hook) { return hooks_[static_cast<std::size_t>(hook)]; }
  /// `component` (at `index` of the hook's list) ran the base hook: its class does not override
  /// it, so it and every later component of the class stay off the list.
  void leaveHook(FrameHook hook, std::size_t index);
  /// Components created but not started, in creation order.
  std::vector<Component*>& pendingStarts() { return pendingStarts_; }
  /// Drops started and destroyed components from the pending list.
  void prunePendingStarts();

  // --- destroys ---------------------------------------------------------------------------------
  struct DelayedDestroy {
    Ref<GameObject> object;
    Ref<Component> component;
    double at;  // game seconds
  };
  std::vector<Ref<GameObject>>& destroyQueue() { return destroyQueue_; }
  std::vector<Ref<Component>>& componentDestroyQueue() { return componentDestroyQueue_; }
  std::vector<DelayedDestroy>& delayedDestroys() { return delayedDestroys_; }
  /// Frees destroyed objects and components once it is safe (nothing walks the lists).
  void markForCompact() { needsCompact_ = true; }
  void compact();

  // --- find (inactive objects skipped unless asked) --------------------------------------------
  GameObject* find(std::string_view name, bool includeInactive) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  GameObject* findPath(std::string_view path) const;
  std::vector<GameObject*> rootObjects() const;

 private:
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::array<std::vector<Component*>, kFrameHookCount> hooks_;
  std::vector<Component*> pendingStarts_;
  // Per class: the hooks known not to be overridden.
  std::unordered_map<std::type_index, std::uint8_t> missingHooks_;
  bool needsCompact_ = false;

  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine

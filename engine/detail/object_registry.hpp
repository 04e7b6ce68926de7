#pragma once
// The World's objects and components: creation order, the per-hook lists the frame loop walks,
// the components waiting for their onStart, the destroy queues, and the finds. Private to the
// engine: game code goes through World.
//
// Per-hook lists: the frame loop calls onPhysicsStep, onFrame and onLateFrame only on started
// components whose class overrides the hook. A component joins the lists when it starts. A
// class's answer is learnt the first time the base (empty) hook runs for one of its components:
// that component leaves the list and later ones of the class never join it.
//
// Pending starts: components join when they are created (their object first active), so the
// start walk never visits the many components of inactive objects.
//
// Every list keeps creation order (a serial number given when the component is added).

#ifndef TRIDRIVE_BUILDING_ENGINE
#error "engine/detail is private to the engine library; use engine/world.hpp"
#endif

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
constexpr std::uint8_t hookBit(FrameHook hook) {
  return static_cast<std::uint8_t>(1u << static_cast<int>(hook));
}

class ObjectRegistry {
 public:
  ObjectRegistry() = default;
  ObjectRegistry(const ObjectRegistry&) = delete;
  ObjectRegistry& operator=(const ObjectRegistry&) = delete;

  GameObject& createObject(World& world, std::string name);
  /// A new component joins the creation order.
  void addComponent(Component& component);
  /// Its onCreate is about to run: it waits for onStart.
  void created(Component& component);
  /// It has started: it joins the lists of the hooks its class may override.
  void started(Component& component);

  /// Every object, in creation order (destroyed ones until the next compact).
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  /// Every component, in creation order (destroyed ones until the next compact).
  const std::vector<Component*>& components() const { return components_; }
  /// The started components of one hook, in creation order (destroyed ones until the next
  /// compact). Walk it by index: entries are only ever nulled during a walk, by leaveHook.
  std::vector<Component*>& hookList(FrameHook hook) { return hooks_[static_cast<std::size_t>(hook)]; }
  /// The component at `index` of the hook's list ran the base hook: its class does not override
  /// it, so it and every later component of the class stay off the list.
  void leaveHook(FrameHook hook, std::size_t index);
  /// Drops the entries leaveHook nulled; called after the walk.
  void closeHookWalk(FrameHook hook);
  /// Calls `fn` on every component waiting for onStart, in creation order. A component that
  /// becomes created during the walk joins it when it comes after the one being visited and
  /// existed when the walk began, as in a walk of the whole creation order. Then drops the
  /// started ones.
  template <class F>
  void walkPendingStarts(const F& fn);
  bool anyPendingStarts() const { return !pendingStarts_.empty(); }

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
  static std::uint64_t serialOf(const Component& c);
  void prunePendingStarts();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::array<std::vector<Component*>, kFrameHookCount> hooks_;
  std::vector<Component*> pendingStarts_;
  std::size_t pendingWalkAt_ = 0;  // index being visited while walkPendingStarts runs
  bool pendingWalking_ = false;
  std::array<bool, kFrameHookCount> hookHoles_{};
  std::uint64_t nextSerial_ = 1;
  // Per class: the hooks known not to be overridden.
  std::unordered_map<std::type_index, std::uint8_t> missingHooks_;
  bool needsCompact_ = false;

  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
};

template <class F>
void ObjectRegistry::walkPendingStarts(const F& fn) {
  if (pendingStarts_.empty()) return;
  // Components added from here on (by the hooks the walk runs) wait for the next walk.
  const std::uint64_t last = nextSerial_ - 1;
  pendingWalking_ = true;
  for (pendingWalkAt_ = 0; pendingWalkAt_ < pendingStarts_.size(); ++pendingWalkAt_) {
    Component& c = *pendingStarts_[pendingWalkAt_];
    if (serialOf(c) > last) break;
    fn(c);
  }
  pendingWalking_ = false;
  prunePendingStarts();
}

}  // namespace engine

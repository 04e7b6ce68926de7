#pragma once
// Base of every scene component. All hooks are optional; the world calls them in the order
// written down in world.hpp. An override never calls the base hook: the base versions of
// onFrame, onLateFrame and onPhysicsStep tell the world that the class does not use that hook,
// so the frame loop stops calling it on the components of the class.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.hpp"
#include "engine/operations.hpp"
#include "engine/sequence.hpp"

namespace engine {

class World;
class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  // --- lifecycle hooks -------------------------------------------------------------------------
  /// Once, when its object is first active in the hierarchy (scene fields are set by then).
  virtual void onCreate() {}
  /// Each time it becomes enabled on an active object (after onCreate the first time).
  virtual void onEnable() {}
  /// Once, before its first frame or physics step.
  virtual void onStart() {}
  virtual void onFrame();
  /// Every fixed physics step, before the physics world steps.
  virtual void onPhysicsStep();
  /// After every component's onFrame and the frame's sequences.
  virtual void onLateFrame();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  // The contact hooks' base versions likewise tell the physics that this component does not use
  // them, so that it stops calling them on it.
  virtual void onTriggerEnter(Collider&);
  virtual void onTriggerStay(Collider&);
  virtual void onTriggerExit(Collider&);
  virtual void onCollisionEnter(const Collision&);
  virtual void onCollisionStay(const Collision&);
  virtual void onCollisionExit(const Collision&);
  /// The contact hooks as bits of missingContactHooks().
  enum ContactHook : std::uint8_t {
    kTriggerEnterHook = 1u << 0,
    kTriggerStayHook = 1u << 1,
    kTriggerExitHook = 1u << 2,
    kCollisionEnterHook = 1u << 3,
    kCollisionStayHook = 1u << 4,
    kCollisionExitHook = 1u << 5,
  };
  /// Contact hooks whose base version ran on this component: calling them again does nothing.
  std::uint8_t missingContactHooks() const { return missingContactHooks_; }
  virtual void onPointerEnter() {}
  virtual void onPointerExit() {}
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  virtual void onAppPause(bool /*paused*/) {}
  virtual void onAppFocus(bool /*focused*/) {}
  virtual void onAppQuit() {}
  /// Registers the operations that buttons and scripts call by name.
  virtual void registerOperations(Operations&) {}

  // --- state -----------------------------------------------------------------------------------
  GameObject& gameObject() const { return *object_; }
  Transform& transform() const { return *transform_; }
  World& world() const { return *world_; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const;
  bool started() const { return started_; }
  /// The class name without namespaces ("GameManager"), as scripts name it.
  std::string_view typeName() const;

  /// Calls a registered operation; false (and a log line) when it is unknown or the argument
  /// does not convert.
  bool call(std::string_view operation, const Arg& arg = {});

  // --- sequences and repeating tasks (game time) -----------------------------------------------
  void startSequence(Sequence sequence) { startSequence({}, std::move(sequence)); }
  void startSequence(std::string name, Sequence sequence);
  void stopSequence(std::string_view name);
  void stopAllSequences();
  bool isRunningSequence(std::string_view name) const;

  void invoke(std::string name, float delaySeconds, std::function<void()> fn);
  void invokeRepeating(std::string name, float delaySeconds, float periodSeconds, std::function<void()> fn);
  void cancelInvoke(std::string_view name);
  void cancelAllInvokes();
  bool isInvoking(std::string_view name) const;

  /// Deferred to the end of the frame, or after `delaySeconds` of game time.
  void destroy(GameObject& object, float delaySeconds = 0) const;
  void destroy(Component& component, float delaySeconds = 0) const;

 private:
  friend class World;
  friend class GameObject;
  friend class ObjectRegistry;
  friend class Scheduler;

  World* world_ = nullptr;
  GameObject* object_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept here so the hot read is inline
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
  bool destroyed_ = false;
  bool destroyQueued_ = false;
  std::uint8_t missingHooks_ = 0;         // frame hooks whose base (empty) version ran: not overridden
  std::uint8_t missingContactHooks_ = 0;  // the same for the contact hooks (ContactHook bits)
  std::uint32_t scheduled_ = 0;           // sequences and repeating tasks not yet erased
  std::uint64_t serial_ = 0;              // creation order
};

}  // namespace engine

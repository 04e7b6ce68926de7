/*
 * Base behaviour shared by scene components, most of it handed on to the owning World, which keeps
 * the sequences, timed calls and operation tables. The component itself holds only state flags and
 * the bits that mark unused hooks. Operations called by name go through call(), which looks up,
 * converts and then runs them.
 */
#include "engine/component.hpp"

#include <fmt/format.h>

#include "engine/detail/object_registry.hpp"
#include "engine/world.hpp"

namespace engine {

Component::~Component() = default;

// A base hook body runs only when the class has not overridden it, so reaching it proves the hook
// unused. It just sets a bit, and the caller can read that bit afterwards and stop calling.
void Component::onFrame() { missingHooks_ |= hookBit(FrameHook::Frame); }
void Component::onPhysicsStep() { missingHooks_ |= hookBit(FrameHook::PhysicsStep); }
void Component::onLateFrame() { missingHooks_ |= hookBit(FrameHook::LateFrame); }
void Component::onTriggerEnter(Collider&) { missingContactHooks_ |= kTriggerEnterHook; }
void Component::onTriggerStay(Collider&) { missingContactHooks_ |= kTriggerStayHook; }
void Component::onTriggerExit(Collider&) { missingContactHooks_ |= kTriggerExitHook; }
void Component::onCollisionEnter(const Collision&) { missingContactHooks_ |= kCollisionEnterHook; }
void Component::onCollisionStay(const Collision&) { missingContactHooks_ |= kCollisionStayHook; }
void Component::onCollisionExit(const Collision&) { missingContactHooks_ |= kCollisionExitHook; }

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && object_->activeInHierarchy(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before creation or after destruction only the flag changes and no hook is triggered. Enabling
  // under an inactive object likewise stores the flag alone.
  if (!created_ || destroyed_) return;
  if (enabled && object_->activeInHierarchy()) {
    world_->activateComponent(*this);
  } else if (!enabled) {
    world_->callOnDisable(*this);
  }
}

std::string_view Component::typeName() const { return world_->typeNameOf(*this); }

// True means the operation was found, its argument converted and the call made; it says nothing of
// what the operation achieved. Both failures return before anything runs.
bool Component::call(std::string_view operation, const Arg& arg) {
  const Operation* op = world_->operationsOf(*this).find(operation);
  if (!op) {
    logError(fmt::format("{} has no operation \"{}\"", typeName(), operation));
    return false;
  }
  auto converted = convertArg(arg, op->kind);
  if (!converted) {
    logError(fmt::format("{}.{} cannot take the argument \"{}\"", typeName(), operation, describeArg(arg)));
    return false;
  }
  const World::Lock lock(*world_);  // the operation may not free its own object under itself
  op->call(*this, *converted);
  return true;
}

void Component::startSequence(std::string name, Sequence sequence) {
  world_->startSequence(*this, std::move(name), std::move(sequence));
}
void Component::stopSequence(std::string_view name) { world_->stopSequence(*this, name); }
// The empty name stands for all sequences, so stopSequence("") is the same call as this one. A
// sequence started without a name therefore cannot be stopped alone.
void Component::stopAllSequences() { world_->stopSequence(*this, {}); }
bool Component::isRunningSequence(std::string_view name) const {
  return world_->isRunningSequence(*this, name);
}

void Component::invoke(std::string name, float delaySeconds, std::function<void()> fn) {
  // The period of -1 marks a single call; invokeRepeating passes its own period to the same
  // function.
  world_->addInvoke(*this, std::move(name), delaySeconds, -1, std::move(fn));
}
void Component::invokeRepeating(std::string name, float delaySeconds, float periodSeconds,
                                std::function<void()> fn) {
  world_->addInvoke(*this, std::move(name), delaySeconds, periodSeconds, std::move(fn));
}
void Component::cancelInvoke(std::string_view name) { world_->cancelInvoke(*this, name); }
void Component::cancelAllInvokes() { world_->cancelInvoke(*this, {}); }
bool Component::isInvoking(std::string_view name) const { return world_->isInvoking(*this, name); }

void Component::destroy(GameObject& object, float delaySeconds) const {
  world_->destroy(object, delaySeconds);
}
void Component::destroy(Component& component, float delaySeconds) const {
  world_->destroy(component, delaySeconds);
}

}  // namespace engine

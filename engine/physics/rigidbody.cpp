/*
 * Holds a body's settings, checks incoming values and gathers pushes until the physics world
 * consumes them. Setters refuse bad input with a log line and keep the old value; those that
 * change mass, centre of mass, constraints or the kinematic state also notify the physics world
 * through record_, when there is one. Forces and torques do not touch Bullet here: they add up in
 * per-kind accumulators, while setVelocity and setAngularVelocity write straight through to a
 * simulated non-kinematic body. Enabling the component registers it with the physics world and
 * disabling it removes it.
 */
#include "engine/physics/rigidbody.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/world.hpp"

namespace engine {

using detail::toBt;
using detail::toVec;

Rigidbody::Rigidbody(const RigidbodyDef& def)
    : useGravity_(def.useGravity), isKinematic_(def.isKinematic), constraints_(def.constraints) {
  // NaN fails the comparison and infinity fails isfinite, so both land in the else branch, where
  // the member default stays and the value is kept for onCreate to report.
  if (def.mass > 0 && std::isfinite(def.mass)) {
    mass_ = def.mass;
  } else {
    refusedMass_ = def.mass;
  }
  if (def.drag >= 0 && std::isfinite(def.drag)) {
    drag_ = def.drag;
  } else {
    refusedDrag_ = def.drag;
  }
  if (def.angularDrag >= 0 && std::isfinite(def.angularDrag)) {
    angularDrag_ = def.angularDrag;
  } else {
    refusedAngularDrag_ = def.angularDrag;
  }
}

void Rigidbody::onCreate() {
  // The same lines as the setters' (the object's name is known only now).
  if (refusedMass_) setMass(*refusedMass_);
  if (refusedDrag_) setDrag(*refusedDrag_);
  if (refusedAngularDrag_) setAngularDrag(*refusedAngularDrag_);
  refusedMass_.reset();
  refusedDrag_.reset();
  refusedAngularDrag_.reset();
}

Rigidbody::~Rigidbody() = default;

bool Rigidbody::validVector(const Vec3& v, const char* what) const {
  if (detail::finite(v)) return true;
  logError(fmt::format("Rigidbody on \"{}\": {} is not finite; ignored", gameObject().name(), what));
  return false;
}

void Rigidbody::setMass(float mass) {
  // Written as !(mass > 0) rather than mass <= 0 so that NaN is refused too. Later divisions by
  // mass_ rely on it being positive and finite.
  if (!(mass > 0) || !std::isfinite(mass)) {
    logError(
        fmt::format("Rigidbody on \"{}\": mass {} must be positive; ignored", gameObject().name(), mass));
    return;
  }
  mass_ = mass;
  if (record_) record_->impl->bodyChanged(*this);
}

void Rigidbody::setDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    logError(
        fmt::format("Rigidbody on \"{}\": drag {} must be 0 or more; ignored", gameObject().name(), drag));
    return;
  }
  drag_ = drag;
}

void Rigidbody::setAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    logError(fmt::format("Rigidbody on \"{}\": angular drag {} must be 0 or more; ignored",
                         gameObject().name(), drag));
    return;
  }
  angularDrag_ = drag;
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (record_) record_->impl->bodyChanged(*this);
}

void Rigidbody::setConstraints(unsigned flags) {
  // Bits outside the six freeze flags are dropped: flags of 3 become 2, since bit 0 belongs to no
  // axis.
  constraints_ = flags & RigidbodyConstraints::FreezeAll;
  if (record_) record_->impl->bodyChanged(*this);
}

void Rigidbody::setFreezeRotation(bool freeze) {
  // Only the three rotation bits change, so position freezes survive both calls.
  setConstraints(freeze ? constraints_ | RigidbodyConstraints::FreezeRotation
                        : constraints_ & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::setMaxAngularVelocity(float radiansPerSecond) {
  // Infinity passes this check and means no limit, because no finite speed exceeds it.
  if (!(radiansPerSecond >= 0)) {
    logError(fmt::format("Rigidbody on \"{}\": max angular velocity {} must be 0 or more; ignored",
                         gameObject().name(), radiansPerSecond));
    return;
  }
  maxAngularVelocity_ = radiansPerSecond;
}

Vec3 Rigidbody::centerOfMass() const {
  if (record_) {
    // Pending changes are applied first, so a read right after a setter does not return the
    // previous centre. This const getter can therefore trigger physics work.
    if (record_->dirty) record_->impl->flush();
    return record_->centerOfMass;
  }
  return centerOfMassOverride_.value_or(Vec3(0));
}

void Rigidbody::setCenterOfMass(const Vec3& local) {
  if (!validVector(local, "centre of mass")) return;
  centerOfMassOverride_ = local;
  if (record_) record_->impl->bodyChanged(*this);
}

void Rigidbody::resetCenterOfMass() {
  centerOfMassOverride_.reset();
  if (record_) record_->impl->bodyChanged(*this);
}

Vec3 Rigidbody::worldCenterOfMass() const {
  const Transform& t = transform();
  return t.position() + t.rotation() * centerOfMass();
}

Vec3 Rigidbody::inertiaTensor() const {
  if (record_) {
    if (record_->dirty) record_->impl->flush();
    return record_->inertia;
  }
  return Vec3(0);
}

Vec3 Rigidbody::velocity() const {
  if (record_ && record_->bt) return toVec(record_->bt->getLinearVelocity());
  return velocity_;
}

void Rigidbody::setVelocity(const Vec3& v) {
  if (!validVector(v, "velocity")) return;
  velocity_ = v;
  // For a kinematic body only the stored value changes; its Bullet velocity is left alone.
  if (record_ && record_->bt && !isKinematic_) record_->bt->setLinearVelocity(toBt(v));
}

Vec3 Rigidbody::angularVelocity() const {
  if (record_ && record_->bt) return toVec(record_->bt->getAngularVelocity());
  return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
  if (!validVector(w, "angular velocity")) return;
  Vec3 clamped = w;
  const float speed = glm::length(w);
  // Scales the length and keeps the axis: 14 rad/s under a limit of 7 is halved. Zero speed never
  // exceeds the limit, so there is no division by zero.
  if (speed > maxAngularVelocity_) clamped *= maxAngularVelocity_ / speed;
  angularVelocity_ = clamped;
  if (record_ && record_->bt && !isKinematic_) record_->bt->setAngularVelocity(toBt(clamped));
}

Vec3 Rigidbody::position() const { return transform().position(); }
Quat Rigidbody::rotation() const { return transform().rotation(); }

Vec3 Rigidbody::getPointVelocity(const Vec3& worldPoint) const {
  // The spin adds w x r: turning at (0, 2, 0), a point 1 m along x from the centre of mass gains
  // (0, 0, -2) m/s.
  return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vec3 Rigidbody::getRelativePointVelocity(const Vec3& localPoint) const {
  return getPointVelocity(transform().transformPoint(localPoint));
}

void Rigidbody::addForce(const Vec3& force, ForceMode mode) {
  if (!validVector(force, "force")) return;
  switch (mode) {
    case ForceMode::Force:
      // Divided by the mass at the time of the call, so a later setMass does not rescale it. 10 N
      // on 2 kg adds 5 m/s^2; repeated calls sum.
      linearAcceleration_ += force / mass_;
      break;
    case ForceMode::Acceleration:
      linearAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      linearVelocityChange_ += force / mass_;
      break;
    case ForceMode::VelocityChange:
      linearVelocityChange_ += force;
      break;
  }
}

void Rigidbody::addRelativeForce(const Vec3& force, ForceMode mode) {
  if (!validVector(force, "force")) return;
  // Uses the rotation at the time of the call; turning the body before the step does not turn the
  // gathered force.
  addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(const Vec3& torque, ForceMode mode) {
  if (!validVector(torque, "torque")) return;
  switch (mode) {
    case ForceMode::Force:
      // Unlike a force, the torque is stored undivided, because the inertia is applied only at the
      // step.
      torque_ += torque;
      break;
    case ForceMode::Acceleration:
      angularAcceleration_ += torque;
      break;
    case ForceMode::Impulse:
      angularImpulse_ += torque;
      break;
    case ForceMode::VelocityChange:
      angularVelocityChange_ += torque;
      break;
  }
}

void Rigidbody::addRelativeTorque(const Vec3& torque, ForceMode mode) {
  if (!validVector(torque, "torque")) return;
  addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(const Vec3& force, const Vec3& worldPoint, ForceMode mode) {
  // Both vectors are checked before anything is added, so a bad point cannot leave the force
  // applied without its torque.
  if (!validVector(force, "force") || !validVector(worldPoint, "force position")) return;
  addForce(force, mode);
  // An arm of (1, 0, 0) with a force of (0, 10, 0) gives a torque of (0, 0, 10); a force through
  // the centre of mass gives none.
  const Vec3 arm = worldPoint - worldCenterOfMass();
  const Vec3 torque = glm::cross(arm, force);
  // Mass-free modes turn the body as if the force acted on a unit inertia, like the linear part.
  addTorque(torque, mode);
}

void Rigidbody::movePosition(const Vec3& position) {
  if (!validVector(position, "move position")) return;
  // Replaces any earlier target rather than adding to it, so the last call before the step wins.
  movePosition_ = position;
}

void Rigidbody::moveRotation(const Quat& rotation) {
  // A near-zero quaternion is refused because normalising it below would divide by almost nothing.
  if (!detail::finite(rotation) || glm::length(rotation) < 1e-6f) {
    logError(fmt::format("Rigidbody on \"{}\": move rotation is not a valid rotation; ignored",
                         gameObject().name()));
    return;
  }
  moveRotation_ = glm::normalize(rotation);
}

void Rigidbody::onEnable() { world().physics().impl().addBody(*this); }

void Rigidbody::onDisable() {
  // Looked up as a pointer and checked, so disabling does nothing when the world has no physics
  // system.
  if (PhysicsWorld* physics = world().findSystem<PhysicsWorld>()) physics->impl().removeBody(*this);
}

}  // namespace engine

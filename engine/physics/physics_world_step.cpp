// The physics step: the phases listed in physics_world.hpp, in order.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::toBt;
using detail::toQuat;
using detail::toVec;

void PhysicsWorld::physicsStep(float seconds) {
  if (!(seconds > 0)) return;
  Impl& impl = *impl_;
  ++impl.stateVersion;
  impl.unloading = false;
  // simulatedTime_ reads the step's start until the step is done: an ignore set for t seconds
  // covers the steps that start within t.
  impl.expireIgnores(simulatedTime_);  // 1. ignores that ran out
  impl.flush();                        // 2. rebuilds, then teleports and kinematic moves
  impl.syncIn(true);
  impl.flush();                               //    (re-parented colliders found by syncIn)
  impl.simulateWheels(seconds);               // 3. suspension rays and tyre forces
  impl.integrate(seconds);                    // 4. forces, gravity and drag into velocities
  impl.triggerTouches.clear();                //    (filled while Bullet pairs the objects)
  impl.senseWheels();                         //    (wheel sensors meet the triggers)
  impl.dynamics->stepSimulation(seconds, 0);  // 5. one Bullet step
  impl.syncOut();                             // 6. poses back into Transforms
  impl.collectContacts();                     // 7. Enter, Stay and Exit
  simulatedTime_ += seconds;
  stats_.bodies = static_cast<int>(impl.bodies.size());
  stats_.colliders = static_cast<int>(impl.colliders.size());
  ++stats_.steps;
}

void PhysicsWorld::syncTransforms() {
  ++impl_->stateVersion;
  impl_->flush();
  impl_->syncIn(false);
  impl_->flush();
  impl_->dynamics->updateAabbs();
  impl_->aabbsStale = false;
}

void PhysicsWorld::afterPhysicsStep() {
  Impl& impl = *impl_;
  stats_.eventsDelivered = 0;
  // Exits of colliders that left since the last delivery come first, then this step's events.
  // Callbacks may make colliders leave again; their Exits follow in later rounds.
  std::vector<detail::ContactEvent> events;
  events.swap(impl.leaveEvents);
  impl.dispatch(events);
  events.clear();
  events.swap(impl.stepEvents);
  impl.dispatch(events);
  // The step's list goes back for the next step (keeping its capacity) unless a callback refilled it.
  events.clear();
  if (impl.stepEvents.empty()) events.swap(impl.stepEvents);
  for (int round = 0; round < kMaxExitRounds && !impl.leaveEvents.empty(); ++round) {
    events.clear();
    events.swap(impl.leaveEvents);
    impl.dispatch(events);
  }
}

void PhysicsWorld::sceneUnloading() {
  // The whole scene goes: its pairs end without Exits.
  ++impl_->stateVersion;
  impl_->unloading = true;
  impl_->leaveEvents.clear();
}

namespace {

// Exact comparison on purpose: the stored pose was read back from the same Transform. A NaN never
// equals itself, so a non-finite pose always gets past this test to the checks for it.
bool samePose(const Vec3& p, const Quat& q, const Vec3& lastP, const Quat& lastQ) {
  return p == lastP && q.w == lastQ.w && q.x == lastQ.x && q.y == lastQ.y && q.z == lastQ.z;
}

// Compares each recorded link's local pose and scale, so movement of the body as a whole does not
// count as a change.
bool chainChanged(const ColliderRecord& record) {
  for (const detail::ChainLink& link : record.chain) {
    const Transform& t = *link.transform;
    if (t.localPosition() != link.position || t.localScale() != link.scale) return true;
    const Quat& q = t.localRotation();
    if (q.w != link.rotation.w || q.x != link.rotation.x || q.y != link.rotation.y || q.z != link.rotation.z)
      return true;
  }
  return false;
}

}  // namespace

void PhysicsWorld::Impl::syncIn(bool applyMoves) {
  for (auto& body : bodies) {
    if (!body->inWorld) continue;
    Rigidbody& rb = *body->rigidbody;
    Transform& t = rb.transform();
    Vec3 p = t.position();
    Quat q = t.rotation();
    if (!detail::finite(p) || !detail::finite(q)) {
      logError(fmt::format("Rigidbody on \"{}\": its Transform was set to a non-finite pose; restored",
                           rb.gameObject().name()));
      t.setPositionAndRotation(body->lastPosition, body->lastRotation);
      // Stores what the Transform reads back, not what was written, since rounding through a
      // parent could otherwise look like an outside change next time.
      p = body->lastPosition = t.position();
      q = body->lastRotation = t.rotation();
    }
    const bool moved = applyMoves && (rb.movePosition_ || rb.moveRotation_);
    if (moved && rb.movePosition_) p = *rb.movePosition_;
    if (moved && rb.moveRotation_) q = *rb.moveRotation_;
    if (!moved && samePose(p, q, body->lastPosition, body->lastRotation)) continue;
    // Bullet's frame sits at the centre of mass. A body at (0,5,0) turned 90 degrees about z, with
    // its centre of mass at (1,0,0), gets a frame at (0,6,0); syncOut undoes this.
    const btTransform frame =
        btTransform(toBt(q), toBt(p)) * btTransform(btQuaternion::getIdentity(), toBt(body->centerOfMass));
    btRigidBody& bt = *body->bt;
    bt.setWorldTransform(frame);
    if (body->kinematicApplied) {
      // The interpolation transform keeps the last pose: Bullet derives the move's velocity.
      if (!moved) {
        body->lastPosition = p;
        body->lastRotation = q;
      }
    } else {
      // A dynamic body is teleported: both transforms jump together, so the jump is not read as
      // motion.
      bt.setInterpolationWorldTransform(frame);
      if (moved) {
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
      }
      t.setPositionAndRotation(p, q);
      body->lastPosition = t.position();
      body->lastRotation = t.rotation();
    }
    placeFollowers(*body);
  }

  for (auto& record : colliders) {
    if (!record->collider) continue;
    Collider& c = *record->collider;
    Transform& t = c.transform();
    if (t.parent() != record->parentSeen) {
      // Re-parented: it may belong to another body now.
      record->parentSeen = t.parent();
      BodyRecord* owner = resolveBody(c.gameObject());
      if (owner != record->body) {
        // Done while the record still names its old owner; body changes just below.
        unplaceCollider(*record);
        if (record->body) std::erase(record->body->attached, record.get());
        record->body = owner;
        if (owner) {
          auto& list = owner->attached;
          // Keeps the list sorted by id: 7 goes into 2, 5, 9 just before the 9.
          list.insert(std::upper_bound(
                          list.begin(), list.end(), record.get(),
                          [](const ColliderRecord* x, const ColliderRecord* y) { return x->id < y->id; }),
                      record.get());
        }
      }
      // Marked even when the owner is the same, since a new parent can change the collider's place
      // on the body. The flush after syncIn acts on it.
      record->dirty = true;
      anyDirty = true;
      continue;
    }
    if (c.gameObject().layer() != record->layer) {
      record->dirty = true;  // placed again with its new layer's filter
      anyDirty = true;
      continue;
    }
    switch (record->role) {
      case ColliderRole::Static: {
        const Vec3 p = t.position();
        const Quat q = t.rotation();
        if (samePose(p, q, record->lastPosition, record->lastRotation)) break;
        if (!detail::finite(p) || !detail::finite(q)) {
          // A non-finite pose comes back here on each sync, so the flag keeps the log to one
          // message.
          if (!record->loggedBadPose)
            logError(fmt::format("Collider on \"{}\": non-finite pose; it stays where it was",
                                 c.gameObject().name()));
          record->loggedBadPose = true;
          break;
        }
        record->lastPosition = p;
        record->lastRotation = q;
        record->object->setWorldTransform(
            btTransform(toBt(q), toBt(p)) *
            btTransform(btQuaternion::getIdentity(), toBt(record->shapeCenter)));
        dynamics->updateSingleAabb(record->object.get());
        break;
      }
      case ColliderRole::Child:
        if (!record->chain.empty() && chainChanged(*record)) {
          computeLocal(*record);
          BodyRecord& body = *record->body;
          // The position in solids is also the child index in the compound.
          for (std::size_t i = 0; i < body.solids.size(); ++i) {
            if (body.solids[i] != record.get()) continue;
            btTransform child = record->local;
            // Local poses are relative to the body's origin, compound children to its centre of
            // mass: a part at x = 2 with the centre of mass at 0.5 goes to 1.5.
            child.setOrigin(child.getOrigin() - toBt(body.centerOfMass));
            if (body.compound) body.compound->updateChildTransform(static_cast<int>(i), child, true);
          }
        }
        break;
      case ColliderRole::BodyTrigger:
        if (!record->chain.empty() && chainChanged(*record)) {
          computeLocal(*record);
          // A trigger is not part of the compound, so it is placed again through the body's
          // followers.
          placeFollowers(*record->body);
        }
        break;
      default:
        break;
    }
  }
}

void PhysicsWorld::Impl::integrate(float dt) {
  const Vec3 gravity = owner.gravity_;
  for (auto& body : bodies) {
    if (!body->inWorld) continue;
    Rigidbody& rb = *body->rigidbody;
    btRigidBody& bt = *body->bt;
    if (!body->kinematicApplied) {
      Vec3 v = toVec(bt.getLinearVelocity());
      Vec3 w = toVec(bt.getAngularVelocity());
      v += (rb.linearAcceleration_ + (rb.useGravity_ ? gravity : Vec3(0))) * dt + rb.linearVelocityChange_;
      const Vec3 angularMomentum = rb.torque_ * dt + rb.angularImpulse_;
      if (angularMomentum != Vec3(0)) {
        const btMatrix3x3& basis = bt.getWorldTransform().getBasis();
        const btMatrix3x3 inverseInertia = basis.scaled(bt.getInvInertiaDiagLocal()) * basis.transpose();
        w += toVec(inverseInertia * toBt(angularMomentum));
      }
      w += rb.angularAcceleration_ * dt + rb.angularVelocityChange_;
      // Scaling by exactly one changes no bit: no drag and free axes skip it.
      if (rb.drag_ != 0) v *= 1.0f / (1.0f + dt * rb.drag_);
      if (rb.angularDrag_ != 0) w *= 1.0f / (1.0f + dt * rb.angularDrag_);
      const btVector3& linearFactor = bt.getLinearFactor();
      const btVector3& angularFactor = bt.getAngularFactor();
      if (linearFactor != btVector3(1, 1, 1)) v *= toVec(linearFactor);
      if (angularFactor != btVector3(1, 1, 1)) w *= toVec(angularFactor);
      const float speed = glm::length(w);
      if (speed > rb.maxAngularVelocity_) w *= rb.maxAngularVelocity_ / speed;
      if (detail::finite(v) && detail::finite(w)) {
        bt.setLinearVelocity(toBt(v));
        bt.setAngularVelocity(toBt(w));
      } else {
        logError(fmt::format("Rigidbody on \"{}\": forces gave a non-finite velocity; it is stopped",
                             rb.gameObject().name()));
        bt.setLinearVelocity(btVector3(0, 0, 0));
        bt.setAngularVelocity(btVector3(0, 0, 0));
      }
    }
    body->preStepVelocity = bt.getLinearVelocity();
    rb.linearAcceleration_ = rb.linearVelocityChange_ = Vec3(0);
    rb.torque_ = rb.angularImpulse_ = rb.angularAcceleration_ = rb.angularVelocityChange_ = Vec3(0);
  }
}

void PhysicsWorld::Impl::syncOut() {
  for (auto& body : bodies) {
    if (!body->inWorld) continue;
    Rigidbody& rb = *body->rigidbody;
    Transform& t = rb.transform();
    btRigidBody& bt = *body->bt;
    if (body->kinematicApplied) {
      if (rb.movePosition_ || rb.moveRotation_) {
        const btTransform& frame = bt.getWorldTransform();
        const Quat q = toQuat(frame.getRotation());
        t.setPositionAndRotation(toVec(frame.getOrigin()) - q * body->centerOfMass, q);
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        body->lastPosition = t.position();
        body->lastRotation = t.rotation();
        placeFollowers(*body);  // its triggers go with it
      }
      continue;
    }
    const btTransform& frame = bt.getWorldTransform();
    const Quat q = toQuat(frame.getRotation());
    const Vec3 p = toVec(frame.getOrigin()) - q * body->centerOfMass;
    if (!detail::finite(p) || !detail::finite(q)) {
      logError(fmt::format("Rigidbody on \"{}\": the simulation diverged; reset to its last pose",
                           rb.gameObject().name()));
      const btTransform last = btTransform(toBt(body->lastRotation), toBt(body->lastPosition)) *
                               btTransform(btQuaternion::getIdentity(), toBt(body->centerOfMass));
      bt.setWorldTransform(last);
      bt.setInterpolationWorldTransform(last);
      bt.setLinearVelocity(btVector3(0, 0, 0));
      bt.setAngularVelocity(btVector3(0, 0, 0));
      continue;
    }
    t.setPositionAndRotation(p, q);
    body->lastPosition = t.position();
    body->lastRotation = t.rotation();
    placeFollowers(*body);
  }
  // Bullet refreshes bounds at the start of its step; queries before the next one ask for them.
  aabbsStale = true;
}

void PhysicsWorld::Impl::freshAabbs() {
  if (!aabbsStale) return;
  // Only the moving bodies went on in the step; followers, wheel sensors and moved static or
  // kinematic objects had their bounds set when they were placed. Walked in Bullet's own order,
  // as its full pass would.
  const btCollisionObjectArray& objects = dynamics->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btCollisionObject* object = objects[i];
    if (!object->isStaticOrKinematicObject() && object->isActive()) dynamics->updateSingleAabb(object);
  }
  aabbsStale = false;
}

}  // namespace engine

// Wheels: one suspension ray per wheel per step on Bullet's ray test, a spring-damper solved
// implicitly (stable at any stiffness for the fixed step), and tyre forces limited by simple
// friction curves. The forces join the body's gathered forces before integration.
//
// Suspension: the spring carries the wheel's share of the body's weight (body mass / number of
// the body's wheels) at the target position, plus spring * (rest - extension) and damping of
// the extension speed. Tyres: the sideways force removes at most the sideways velocity of the
// wheel's mass share in one step, up to the sideways grip (full grip up to the extremum slip
// angle, falling to the asymptote beyond it, which lets cars drift); the forward force is motor
// torque / radius plus a brake force that never reverses the rolling direction, up to the
// forward grip. Grip is the suspension force times the friction curve.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/math.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/physics_impl.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {

using detail::BodyRecord;
using detail::ColliderRecord;
using detail::ColliderRole;
using detail::toBt;
using detail::toVec;

namespace {

// Closest solid hit that is not part of the wheel's own body and that the wheel's layer meets.
struct WheelRay final : btCollisionWorld::ClosestRayResultCallback {
  WheelRay(const btVector3& from, const btVector3& to, const BodyRecord* own, std::uint32_t layers)
      : ClosestRayResultCallback(from, to), own(own), layers(layers) {
    // Bullet's default ray test against convex shapes (a subsimplex cast) loses precision on large
    // boxes: a car standing on a 2000 m ground found it only in some steps. GJK is exact there.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == detail::kBodyObject) {
      const auto* body = static_cast<const BodyRecord*>(o->getUserPointer());
      return body != own && (static_cast<std::uint32_t>(body->group) & layers) != 0;
    }
    const auto* r = static_cast<const ColliderRecord*>(o->getUserPointer());
    return r && r->collider && !r->trigger && r->body != own && r->role != ColliderRole::None &&
           ((layers >> r->layer) & 1u);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    ColliderRecord* record = nullptr;
    if (r.m_collisionObject->getUserIndex() == detail::kBodyObject) {
      const auto* body = static_cast<const BodyRecord*>(r.m_collisionObject->getUserPointer());
      const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
      if (child >= 0 && child < static_cast<int>(body->solids.size()) &&
          r.m_localShapeInfo->m_shapePart < 0) {
        record = body->solids[child];
      } else if (body->solids.size() == 1) {
        record = body->solids.front();
      }
      if (record && !((layers >> record->layer) & 1u)) return m_closestHitFraction;
    } else {
      record = static_cast<ColliderRecord*>(r.m_collisionObject->getUserPointer());
    }
    hit = record;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }
  const BodyRecord* own;
  std::uint32_t layers;
  ColliderRecord* hit = nullptr;
};

Vec3 pointVelocity(const btRigidBody& body, const Vec3& point) {
  return toVec(body.getVelocityInLocalPoint(toBt(point) - body.getCenterOfMassPosition()));
}

}  // namespace

void PhysicsWorld::Impl::listWheels() {
  // Which bodies have wheels changes only with objects joining or leaving Bullet.
  if (wheelListVersion == objectsVersion) return;
  wheelListVersion = objectsVersion;
  wheelBodies.clear();
  wheelRecords.clear();
  sensorRecords.clear();
  triggerRecords.clear();
  for (auto& record : colliders) {
    if (!record->collider || !record->object) continue;
    if (record->role == ColliderRole::WheelSensor) {
      sensorRecords.push_back(record.get());
    } else if (record->trigger &&
               (record->role == ColliderRole::Static || record->role == ColliderRole::BodyTrigger)) {
      triggerRecords.push_back(record.get());
    }
  }
  for (auto& body : bodies) {
    if (!body->inWorld) continue;
    const std::size_t first = wheelRecords.size();
    for (ColliderRecord* record : body->attached)
      if (record->role == ColliderRole::WheelSensor && record->wheel) wheelRecords.push_back(record);
    if (wheelRecords.size() > first) wheelBodies.push_back({body.get(), first, wheelRecords.size()});
  }
}

void PhysicsWorld::Impl::simulateWheels(float dt) {
  const Vec3 gravity = owner.gravity_;
  listWheels();
  for (const WheelBody& wheeled : wheelBodies) {
    BodyRecord* body = wheeled.body;
    const std::span<ColliderRecord* const> wheels(wheelRecords.data() + wheeled.first,
                                                  wheelRecords.data() + wheeled.end);
    freshAabbs();  // the rays need the bounds of the poses the last step wrote
    Rigidbody& rb = *body->rigidbody;
    btRigidBody& bt = *body->bt;
    const bool dynamic = !body->kinematicApplied;
    const float share = rb.mass_ / static_cast<float>(wheels.size());

    for (ColliderRecord* record : wheels) {
      WheelCollider& w = *record->wheel;
      const Transform& t = w.transform();
      const Vec3 up = t.up();
      const Vec3 top = t.transformPoint(w.center);
      const float radius = std::max(w.radius, 1e-3f);
      const float travel = std::max(w.suspensionDistance, 0.0f);
      w.sprungMass_ = share;
      w.hit_.reset();

      const Vec3 rayEnd = top - up * (travel + radius);
      WheelRay ray(toBt(top), toBt(rayEnd), body, layerMasks[record->layer]);
      if (detail::finite(top) && detail::finite(up)) rayTest(toBt(top), toBt(rayEnd), ray, false);

      const float spinInertia = std::max(0.5f * std::max(w.mass, 1e-3f) * radius * radius, 1e-4f);
      if (!ray.hasHit() || !ray.hit) {
        // In the air: the wheel hangs at full travel and spins under its torques.
        w.extension_ = travel;
        float spin =
            w.angularVelocity_ + (w.motorTorque - w.wheelDampingRate * w.angularVelocity_) / spinInertia * dt;
        const float brake = std::max(w.brakeTorque, 0.0f) / spinInertia * dt;
        spin = std::fabs(spin) <= brake ? 0.0f : spin - sign(spin) * brake;
        w.angularVelocity_ = spin;
      } else {
        const float distance = ray.m_closestHitFraction * (travel + radius);
        const Vec3 point = toVec(ray.m_hitPointWorld);
        const Vec3 normal = glm::normalize(toVec(ray.m_hitNormalWorld));
        const float extension = std::clamp(distance - radius, 0.0f, travel);
        w.extension_ = extension;

        // Ground motion (another body) is taken out of the wheel's velocities.
        Vec3 groundVelocity(0);
        if (ray.hit->body && ray.hit->body->bt) groundVelocity = pointVelocity(*ray.hit->body->bt, point);
        const Vec3 topVelocity = dynamic ? pointVelocity(bt, top) - groundVelocity : Vec3(0);

        // Suspension, implicit: u' = (u - dt k e / m) / (1 + dt c / m + dt^2 k / m).
        const float k = std::max(w.suspensionSpring.spring, 0.0f);
        const float c = std::max(w.suspensionSpring.damper, 0.0f);
        const float rest = std::clamp(w.suspensionSpring.targetPosition, 0.0f, 1.0f) * travel;
        const float error = extension - rest;
        const float u = glm::dot(topVelocity, up);
        const float m = share;
        const float uNext = (u - dt * k * error / m) / (1 + dt * c / m + dt * dt * k / m);
        const float weight = m * std::max(glm::dot(-gravity, up), 0.0f);
        const float suspension = std::max(weight + m * (uNext - u) / dt, 0.0f);

        // Tyre frame on the ground.
        const Vec3 heading = angleAxis(w.steerAngle, up) * t.forward();
        Vec3 forward = projectOnPlane(heading, normal);
        forward = glm::length(forward) > 1e-6f ? glm::normalize(forward) : t.forward();
        const Vec3 side = glm::normalize(glm::cross(normal, forward));
        const Vec3 contactVelocity = dynamic ? pointVelocity(bt, point) - groundVelocity : Vec3(0);
        const float vf = glm::dot(contactVelocity, forward);
        const float vs = glm::dot(contactVelocity, side);

        // Sideways: slip angle against the rolling speed (at least 1 m/s, so standing cars hold).
        const float slipAngle = std::atan2(std::fabs(vs), std::max(std::fabs(vf), 1.0f));
        const float sideGrip =
            suspension * w.sidewaysFriction.evaluate(std::max(slipAngle, w.sidewaysFriction.extremumSlip));
        const float sideNeeded = -vs * m / dt;
        const float sideForce = std::clamp(sideNeeded, -sideGrip, sideGrip);

        // Forward: drive and brake up to the forward grip.
        const float drive = w.motorTorque / radius;
        const float brakeMax = std::max(w.brakeTorque, 0.0f) / radius;
        const float brake = -sign(vf) * std::min(brakeMax, std::fabs(vf) * m / dt);
        const float wanted = drive + brake;
        const float peak = suspension * w.forwardFriction.extremumValue * w.forwardFriction.stiffness;
        float forwardForce = wanted;
        float forwardSlip = 0;
        if (peak <= 0) {
          forwardForce = 0;
          forwardSlip = wanted == 0 ? 0 : sign(wanted) * w.forwardFriction.asymptoteSlip;
        } else if (std::fabs(wanted) <= peak) {
          forwardSlip = wanted / peak * w.forwardFriction.extremumSlip;
        } else {
          forwardForce =
              sign(wanted) * suspension * w.forwardFriction.asymptoteValue * w.forwardFriction.stiffness;
          forwardSlip = sign(wanted) * w.forwardFriction.asymptoteSlip;
        }
        // Combined grip: the tyre force stays within the larger of the two peak grips.
        const float limit =
            suspension * std::max(w.forwardFriction.extremumValue * w.forwardFriction.stiffness,
                                  w.sidewaysFriction.extremumValue * w.sidewaysFriction.stiffness);
        float tyreForward = forwardForce, tyreSide = sideForce;
        const float total = std::hypot(tyreForward, tyreSide);
        if (total > limit && total > 0) {
          tyreForward *= limit / total;
          tyreSide *= limit / total;
        }

        // Wheel spin follows the ground, faster when the drive overcomes grip; locked by a brake
        // that holds more than the grip.
        const bool locked = brakeMax > 0 && std::fabs(drive) < brakeMax && brakeMax * 1.0f > peak &&
                            peak > 0 && std::fabs(vf) > 0.5f;
        w.angularVelocity_ =
            locked ? 0.0f : vf / radius * (1 + std::max(forwardSlip * sign(vf + 1e-6f), 0.0f));

        WheelHit hit;
        hit.point = point;
        hit.normal = normal;
        hit.forwardDir = forward;
        hit.sidewaysDir = side;
        hit.force = suspension;
        hit.forwardSlip = forwardSlip;
        hit.sidewaysSlip = vs >= 0 ? slipAngle : -slipAngle;
        hit.collider = ray.hit->collider;
        w.hit_ = hit;

        if (dynamic) {
          const Vec3 base = top - up * (rest + radius);
          const Vec3 application = base + up * w.forceAppPointDistance;
          const Vec3 force = up * suspension + forward * tyreForward + side * tyreSide;
          rb.linearAcceleration_ += force / rb.mass_;
          const Vec3 com = toVec(bt.getCenterOfMassPosition());
          rb.torque_ += glm::cross(application - com, force);
          // Push back on a moving ground body.
          if (ray.hit->body && ray.hit->body->bt && !ray.hit->body->kinematicApplied) {
            Rigidbody& ground = *ray.hit->body->rigidbody;
            ground.linearAcceleration_ -= force / ground.mass_;
            ground.torque_ -= glm::cross(point - toVec(ray.hit->body->bt->getCenterOfMassPosition()), force);
          }
        }
      }
      w.spinAngle_ = std::fmod(w.spinAngle_ + w.angularVelocity_ * dt, 2 * kPi);
      w.rpm_ = w.angularVelocity_ * 60.0f / (2 * kPi);

      // The trigger-sensing sphere sits at the wheel centre.
      if (record->object) {
        if (std::fabs(record->sensorRadius - radius) > 1e-6f) {
          record->sensorRadius = radius;
          static_cast<btSphereShape*>(record->shape.get())->setUnscaledRadius(radius);
        }
        const Vec3 center = top - up * w.extension_;
        if (detail::finite(center)) {
          record->object->setWorldTransform(btTransform(toBt(t.rotation()), toBt(center)));
          // Bounds as btCollisionWorld::updateSingleAabb makes them.
          btVector3 lo, hi;
          record->shape->getAabb(record->object->getWorldTransform(), lo, hi);
          const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                    gContactBreakingThreshold);
          record->sensorProxy.m_aabbMin = lo - threshold;
          record->sensorProxy.m_aabbMax = hi + threshold;
        }
      }
    }
  }
}

void PhysicsWorld::Impl::senseWheels() {
  listWheels();
  for (ColliderRecord* sensor : sensorRecords) {
    btBroadphaseProxy& own = sensor->sensorProxy;
    for (ColliderRecord* trigger : triggerRecords) {
      btBroadphaseProxy* other = trigger->object->getBroadphaseHandle();
      // Pairs whose bounds are apart sense nothing (senseTriggerPair's own first test).
      if (!other || !TestAabbAgainstAabb2(own.m_aabbMin, own.m_aabbMax, other->m_aabbMin, other->m_aabbMax))
        continue;
      // The pair's filter (OverlapFilter), then Bullet's pass: the lower-numbered side first.
      if (!(own.m_collisionFilterGroup & other->m_collisionFilterMask) ||
          !(other->m_collisionFilterGroup & own.m_collisionFilterMask))
        continue;
      if (!proxiesAllowed(*trigger->object, *sensor->object)) continue;
      const bool sensorFirst = sensor->joinedAt < trigger->joinedAt;
      btBroadphasePair pair;
      pair.m_pProxy0 = sensorFirst ? &own : other;
      pair.m_pProxy1 = sensorFirst ? other : &own;
      senseTriggerPair(pair);
    }
  }
}

}  // namespace engine

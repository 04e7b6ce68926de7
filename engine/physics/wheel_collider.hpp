#pragma once
// A wheel of a car body: a suspension ray cast down the wheel object's -y axis each physics
// step, a spring-damper that holds the wheel's share of the body's weight at the target
// position, and tyre forces from simple friction curves. The wheel collides with nothing
// else; it senses triggers as a sphere of its radius at the wheel's current centre.
//
// The wheel's object is placed at the top of its suspension travel (fully compressed); the
// wheel centre hangs up to suspensionDistance below it.

#include <optional>

#include "engine/physics/collider.hpp"

namespace engine {

/// Spring in newtons per metre, damper in newton seconds per metre; targetPosition is the rest
/// point along the travel, 0 fully compressed and 1 fully extended.
struct JointSpring {
  float spring = 35000;
  float damper = 4500;
  float targetPosition = 0.5f;
};

/// Grip against slip: rises linearly to extremumValue at extremumSlip, falls linearly to
/// asymptoteValue at asymptoteSlip and stays there; stiffness multiplies the result.
/// Forward slip is the wheel surface speed over the ground speed minus one (a ratio, the
/// sign of the drive); sideways slip is the slip angle in radians.
struct WheelFrictionCurve {
  float extremumSlip = 0.4f;
  float extremumValue = 1;
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.5f;
  float stiffness = 1;

  /// Grip coefficient at |slip|.
  float evaluate(float slip) const;
};

struct WheelHit {
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 1, 0};
  /// Rolling and sideways directions of the tyre on the ground.
  Vec3 forwardDir{0, 0, 1};
  Vec3 sidewaysDir{1, 0, 0};
  /// Suspension force this step (newtons).
  float force = 0;
  float forwardSlip = 0;
  float sidewaysSlip = 0;
  /// The ground's collider; valid until the end of the frame.
  Collider* collider = nullptr;
};

struct WheelColliderDef {
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring{};
  float forceAppPointDistance = 0;
  float mass = 20;
  float wheelDampingRate = 0.25f;
  WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.5f, 1};
  WheelFrictionCurve sidewaysFriction{0.2f, 1, 0.5f, 0.75f, 1};
};

class WheelCollider : public Collider {
 public:
  WheelCollider() : WheelCollider(WheelColliderDef{}) {}
  explicit WheelCollider(const WheelColliderDef& def);

  // --- set-up (settable at any time, read at the next physics step; defaults in WheelColliderDef) --
  /// Local offset of the suspension top from the wheel object.
  Vec3 center;
  float radius;
  /// Suspension travel in metres (negative is taken as 0).
  float suspensionDistance;
  JointSpring suspensionSpring;
  /// Height of the force application point above the resting wheel's base (metres).
  float forceAppPointDistance;
  /// Wheel mass in kilograms (spin inertia = mass * radius^2 / 2).
  float mass;
  /// Spin damping of a free-rolling wheel (newton metres per radian per second).
  float wheelDampingRate;
  WheelFrictionCurve forwardFriction;
  WheelFrictionCurve sidewaysFriction;

  // --- driving inputs ----------------------------------------------------------------------------
  /// Newton metres; positive drives forward.
  float motorTorque = 0;
  /// Newton metres, at least 0.
  float brakeTorque = 0;
  /// Degrees about the wheel's up axis; positive turns right.
  float steerAngle = 0;

  // --- state of the last step -------------------------------------------------------------------------
  /// Revolutions per minute; positive rolls forward.
  float rpm() const { return rpm_; }
  bool isGrounded() const { return hit_.has_value(); }
  std::optional<WheelHit> getGroundHit() const { return hit_; }
  /// World position of the wheel centre and its rotation (steer and spin applied).
  void getWorldPose(Vec3& position, Quat& rotation) const;
  /// Current extension below the suspension top (0 to suspensionDistance), metres.
  float suspensionExtension() const { return extension_; }
  /// Sprung share of the body's mass carried by this wheel (kilograms).
  float sprungMass() const { return sprungMass_; }

 private:
  friend class PhysicsWorld;

  float rpm_ = 0;
  float spinAngle_ = 0;        // radians, for the pose
  float angularVelocity_ = 0;  // radians per second
  float extension_ = 0;
  float sprungMass_ = 0;
  std::optional<WheelHit> hit_;
};

}  // namespace engine

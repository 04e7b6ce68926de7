/*
 * Turns slip into tyre grip, and builds the wheel's world pose from its transform, steerAngle and
 * the stored extension_ and spinAngle_.
 */
#include "engine/physics/wheel_collider.hpp"

#include <cmath>

#include "engine/math.hpp"

namespace engine {

float WheelFrictionCurve::evaluate(float slip) const {
  const float s = std::fabs(slip);
  float value = asymptoteValue;
  // A zero extremumSlip skips this branch, which would otherwise divide 0 by 0 at zero slip.
  if (extremumSlip > 0 && s <= extremumSlip) {
    value = extremumValue * s / extremumSlip;
  } else if (s < asymptoteSlip && asymptoteSlip > extremumSlip) {
    // With the default curve, slip 0.6 gives t = 0.5 and so a grip of 0.75.
    const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
    value = extremumValue + (asymptoteValue - extremumValue) * t;
  }
  return value * stiffness;
}

WheelCollider::WheelCollider(const WheelColliderDef& def)
    : center(def.center),
      radius(def.radius),
      suspensionDistance(def.suspensionDistance),
      suspensionSpring(def.suspensionSpring),
      forceAppPointDistance(def.forceAppPointDistance),
      mass(def.mass),
      wheelDampingRate(def.wheelDampingRate),
      forwardFriction(def.forwardFriction),
      sidewaysFriction(def.sidewaysFriction) {}

void WheelCollider::getWorldPose(Vec3& position, Quat& rotation) const {
  const Transform& t = transform();
  const Vec3 up = t.up();
  position = t.transformPoint(center) - up * extension_;
  // Spin applies first, about the wheel's own axle, then steering turns that axle; swapping them
  // would make the wheel wobble.
  rotation = t.rotation() * angleAxis(steerAngle, kUp) * angleAxis(spinAngle_ * kRadToDeg, kRight);
}

}  // namespace engine

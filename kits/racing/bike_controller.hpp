#pragma once
// The racing kit's motorbike controller: a rigid body pushed along its forward axis and turned
// about its up axis (the rider keeps it upright), with a top speed, brakes that reverse it once
// stopped, and nitro adding force and top speed while its capacity lasts.
//
// Inputs, written every frame by whoever rides it: motorInput 0..1, brakeInput 0..1 (reverses
// below kReverseBelow km/h), steerInput -1..1, usingNitro.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace kits::racing {

class BikeController : public engine::Component {
 public:
  // --- set-up ---------------------------------------------------------------------------------
  /// Newtons of drive at full throttle, and of braking at full brake.
  float engineForce = 6000;
  float brakeForce = 9000;
  /// Km/h; no drive above it (forward), or above reverseSpeed backward.
  float topSpeed = 140;
  float reverseSpeed = 20;
  /// Degrees per second of turn at full steering, reached from turnFullAt km/h up.
  float turnRate = 70;
  float turnFullAt = 20;
  float nitroForce = 3000;
  float nitroAddedSpeed = 30;
  float nitroCapacity = 1;
  float nitroDepletionRate = 0.2f;
  float nitroRegenerationRate = 0.05f;

  // --- inputs ---------------------------------------------------------------------------------
  float motorInput = 0;
  float brakeInput = 0;
  float steerInput = 0;
  bool usingNitro = false;
  bool canControl = true;

  // --- state ----------------------------------------------------------------------------------
  /// Km/h along the bike's forward axis, negative backing up.
  float speed = 0;

  /// Below this forward speed (km/h) the brake reverses the bike.
  static constexpr float kReverseBelow = 2;

  void onCreate() override;
  void onPhysicsStep() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace kits::racing

#pragma once
// The missions car controller: drives a car body on four wheel colliders from the player's
// controls (or the demo autopilot) and publishes its speed, steering angle and drifting to
// PrefStore for the game. It reads its set-up from the keys the garage and level write: the car
// (1 to 3), the control scheme, the car-sound switch, the mode, the tuning values (engine torque,
// top speed, brake torque), the drive type, the assists and nitro ownership.
//
// Control schemes: 1 tilt, 2 steering buttons, 3 steering wheel; each has gas and brake pedals
// on the screen (operations below). The input axes ("Vertical", "Horizontal", "Brake" for the
// hand brake) drive the car under every scheme, which is how headless runs drive it.

#include <optional>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class AudioSource;
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace kits::vehicle {

/// What the driver asks of the car: throttle -1 (reverse) to 1, steer -1 (left) to 1 (right),
/// brake 0 to 1, and the hand brake.
struct DriverInput {
  float throttle = 0;
  float steer = 0;
  float brake = 0;
  bool handbrake = false;
};

/// The car's set-up as read from PrefStore.
struct VehicleSetup {
  int car = 1;
  int control = 3;
  bool carSound = true;
  int mode = 0;
  float engineTorque = 1500;  // newton metres, shared by the driven wheels
  float topSpeed = 120;       // km/h
  float brakeTorque = 1500;   // newton metres per wheel
  int wheelType = 1;          // 1 all-wheel, 2 front-wheel, 3 rear-wheel
  bool abs = false;
  bool tcs = false;
  bool esp = false;
  bool nitro = false;
};

class VehicleController : public engine::Component {
 public:
  // --- set-up (scene content) -----------------------------------------------------------------
  engine::Ref<engine::Rigidbody> body;
  engine::Ref<engine::WheelCollider> FL, FR, RL, RR;
  /// Looping engine sound; muted while car sounds are off.
  engine::Ref<engine::AudioSource> engineSound;
  /// Full lock at standstill, degrees; halved toward top speed.
  float maxSteerAngle = 32;
  /// Degrees per second the front wheels turn toward the asked angle.
  float steerSpeed = 150;
  /// Extra forward acceleration of nitro (m/s^2), how long one boost lasts and the wait between
  /// boosts, in seconds of game time.
  float nitroAcceleration = 6;
  float nitroSeconds = 3;
  float nitroCooldown = 8;
  /// A drift: rear sideways slip above this (radians) at more than driftMinSpeed km/h.
  float driftSlip = 0.35f;
  float driftMinSpeed = 20;
  /// Top speed in reverse, km/h.
  float reverseTopSpeed = 30;
  /// Steering keys are all or nothing; the steering they ask for moves out toward their side at
  /// these rates (units of full lock a second, at standstill and at top speed), as a stick held
  /// over does, and back to the centre at the return rate.
  float keySteerRate = 1.6f;
  float keySteerRateAtTopSpeed = 0.6f;
  float keySteerReturnRate = 4;

  // Values the garage's ranges fall back on when a key is absent.
  static constexpr float kDefaultEngine = 1500;
  static constexpr float kDefaultSpeed = 120;
  static constexpr float kDefaultBrake = 1500;

  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;

  /// Reads the set-up keys (at start; the mode and car-sound switches also every frame).
  void readSetup();
  const VehicleSetup& setup() const { return setup_; }

  // --- the player's on-screen controls ----------------------------------------------------------
  void Gas(bool down) { touch_.gas = down; }
  void Brake(bool down) { touch_.brake = down; }
  void Left(bool down) { touch_.left = down; }
  void Right(bool down) { touch_.right = down; }
  /// Steering-wheel position, -1 to 1.
  void SteeringWheel(float value);
  void Handbrake(bool down) { touch_.handbrake = down; }
  /// One nitro boost, when nitro is owned and the last boost has cooled down.
  void Nitro();
  /// Puts the car back on its wheels where it is, while "Car_RESET_3TIME" allows (one each).
  void ResetCar();

  /// The autopilot's input replaces the player's while set.
  void setAutopilot(std::optional<DriverInput> input) { autopilot_ = input; }
  /// The input used this frame.
  const DriverInput& input() const { return input_; }

  // --- state ----------------------------------------------------------------------------------
  float speedKmh() const { return speedKmh_; }
  /// Current steering angle of the front wheels, degrees.
  float steerAngle() const { return steer_; }
  bool drifting() const { return drifting_; }
  bool nitroActive() const;
  /// Mean sideways slip of the grounded rear wheels, radians.
  float rearSlip() const { return rearSlip_; }

 private:
  struct Touch {
    bool gas = false, brake = false, left = false, right = false, handbrake = false;
    float wheel = 0;
  };
  DriverInput playerInput() const;
  void rampKeySteer(float dt);
  void publish();
  void applyWheels(float dt);
  bool driven(int wheel) const;

  VehicleSetup setup_;
  Touch touch_;
  std::optional<DriverInput> autopilot_;
  DriverInput input_;
  float speedKmh_ = 0;
  float steer_ = 0;
  float rearSlip_ = 0;
  bool drifting_ = false;
  double nitroUntil_ = -1;
  double nitroReadyAt_ = 0;
  float rearGrip_ = 1;  // sideways stiffness the rear tyres were set up with
  float keySteer_ = 0;  // the steering keys' ramped share of full lock
};

}  // namespace kits::vehicle

#pragma once
// The racing kit's car controller, on the engine's wheel colliders: engine torque on the driven
// wheels up to a top speed, brakes and handbrake, speed-sensitive steering, gears read from the
// speed, anti-lock brakes, nitro (a 0..1 capacity used up while boosting and regained otherwise, adding
// torque and top speed), downforce, the engine sound and a crash sound.
//
// Inputs are written every frame by whoever drives the car (the player control, an AI driver):
// motorInput -1..1 (negative brakes, then reverses when nearly stopped), brakeInput 0..1,
// handbrakeInput 0..1, steerInput -1..1, usingNitro.
//
// Tuning hook: every hook in world.global<CarTuningHooks>() runs on each controller as it is
// created, after its defaults and before its first step, so a game can set a car up per level.
// The player's car stops driving (no torque, full brakes) once the race manager's raceIsComplete
// is set; the opponents race on to the line.

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
class AudioSource;
class GameObject;
class WheelCollider;
}  // namespace engine

namespace kits::racing {

class CarController;

struct CarTuningHooks {
  std::vector<std::function<void(CarController&)>> onCreate;
};

/// A game's one-shot car sounds: the controller asks for sound 1 on a crash, the on-screen horn
/// button for sound 2. Implemented by a component on the car's object.
class CarOneShots {
 public:
  virtual ~CarOneShots() = default;
  virtual void playOtherSongs(int sound) = 0;
};

enum class DriveWheels { Rear, Front, All };

class CarController : public engine::Component {
 public:
  // --- set-up ---------------------------------------------------------------------------------------
  std::vector<engine::Ref<engine::WheelCollider>> frontWheels;
  std::vector<engine::Ref<engine::WheelCollider>> rearWheels;
  DriveWheels drive = DriveWheels::Rear;
  /// Newton metres shared by the driven wheels at full throttle.
  float engineTorque = 2000;
  float brakeTorque = 3000;
  float handbrakeTorque = 6000;
  /// Km/h; no engine torque above it.
  float topSpeed = 150;
  float reverseSpeed = 30;
  /// Degrees at standstill, and at top speed.
  float maxSteerAngle = 32;
  float highSpeedSteerAngle = 10;
  int numberOfGears = 6;
  /// Nitro: extra torque while boosting, capacity 0..1 used per second, regained per second,
  /// and km/h added to the top speed.
  float boost = 800;
  float nitroCapacity = 1;
  float nitroDepletionRate = 0.25f;
  float nitroRegenerationRate = 0.05f;
  float nitroAddedSpeed = 30;
  /// Newtons of downforce per metre per second of speed.
  float downforce = 50;
  /// Traction control: the driven wheels get no more torque than their tyres can put down, so a
  /// driver that only ever floors it (the AI's) does not spin them up and lose their grip.
  bool tractionControl = false;
  /// A collision faster than this (m/s) is a crash.
  float crashSpeed = 6;
  /// Engine sound source and clip; pitch follows the engine's revs.
  engine::Ref<engine::AudioSource> engineAudio;
  engine::AudioClip engineSound;
  /// Shown while the car reverses (the scene's "reverse" label), if any.
  engine::Ref<engine::GameObject> reverseIndicator;

  // --- inputs -----------------------------------------------------------------------------------------
  float motorInput = 0;
  float brakeInput = 0;
  float handbrakeInput = 0;
  float steerInput = 0;
  bool usingNitro = false;
  /// Inputs count only while set (the race manager sets it at "GO!").
  bool canControl = false;

  // --- state ------------------------------------------------------------------------------------------
  /// Km/h, forward or back.
  float currentSpeed = 0;
  /// Signed forward speed for AI drivers, in units of 2 km/h: the drivers double it into km/h,
  /// the unit of topSpeed, so a driver asking for its top speed on a straight reaches it.
  float aiSpeed = 0;
  /// 1..numberOfGears forward, -1 reversing, 0 at a standstill.
  int currentGear = 0;
  bool reversing = false;

  /// Sets the engine sound clip and starts it looping.
  void setEngineSound(const engine::AudioClip& clip);
  engine::Rigidbody* body() const { return body_.get(); }

  void onCreate() override;
  void onPhysicsStep() override;
  void onFrame() override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  void applyWheels(float motor, float brake, float handbrake, float steerDegrees);
  float antiLock(const engine::WheelCollider& wheel, float torque) const;
  float traction(const engine::WheelCollider& wheel, float torque) const;

  engine::Ref<engine::Rigidbody> body_;
};

}  // namespace kits::racing

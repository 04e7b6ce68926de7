#pragma once
// The player's hands on the car: reads the keys and axes (always, so headless runs and desktop
// play drive the same way), the tilt of the device or the on-screen touch buttons (by the
// "MobileControlType" choice), auto-acceleration ("AutoAcceleration" = "True": full throttle
// unless braking) and writes the car controller's inputs every frame.
//
// Axes and buttons: "Vertical" throttle (negative brakes, then reverses), "Horizontal" steering,
// "Brake" handbrake, "Fire1" nitro; key R respawns at the last passed node.
// Touch buttons call AccelerateButton, BrakeButton, LeftButton, RightButton, NitroButton with
// their held state; HornButton plays the car's sound 2.

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace kits::racing {

class CarController;

enum class MobileControl { Tilt, Touch };

class PlayerControl : public engine::Component {
 public:
  MobileControl controlType = MobileControl::Tilt;
  bool autoAcceleration = false;
  /// Steering per unit of sideways device tilt.
  float tiltSensitivity = 2;

  /// Re-reads "MobileControlType" and "AutoAcceleration" (the race's control toggles call it).
  void ChangeControl();
  void AccelerateButton(bool held) { accelerateHeld_ = held; }
  void BrakeButton(bool held) { brakeHeld_ = held; }
  void LeftButton(bool held) { leftHeld_ = held; }
  void RightButton(bool held) { rightHeld_ = held; }
  void NitroButton(bool held) { nitroHeld_ = held; }
  void HornButton();
  void Respawn();

  void onCreate() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  engine::Ref<CarController> car_;
  bool accelerateHeld_ = false;
  bool brakeHeld_ = false;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool nitroHeld_ = false;
};

}  // namespace kits::racing

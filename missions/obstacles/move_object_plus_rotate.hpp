#pragma once
// A sliding block: its local x moves between `st` and `end` (`Distance` to one side), switching
// every `delay_Time` seconds and easing with weight frame time x `Speed`; an optional part spins
// about z by 2 degrees a frame one way or the other (only at time scale 1). The garage's "next"
// arrow uses the same mover.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class MoveObject_PlusRotate : public engine::Component {
 public:
  float Distance = 0.8f;
  float delay_Time = 2;
  float Speed = 2;
  bool Left = true;
  bool right = false;
  bool Move = true;
  engine::Ref<engine::GameObject> Rotate_Obj;
  bool Rotation_Left = false;
  bool Rotation_right = false;
  float st = 0;
  float end = 0;

  static constexpr float kSpinDegrees = 2;

  void onStart() override;
  void onEnable() override;
  void onFrame() override;

 private:
  engine::Sequence cycle();
  bool placed_ = false;
};

}  // namespace missions

/*
 * A repeating sequence flips `Move`, and the frame step reads it to pick the end to ease toward
 * and the direction of spin. Both ends are fixed at start, and a later enable begins the sequence
 * afresh.
 */
#include "missions/obstacles/move_object_plus_rotate.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace missions {

namespace {
constexpr const char* kCycle = "Cycle";
}

void MoveObject_PlusRotate::onStart() {
  st = transform().localPosition().x;
  if (Left)
    end = st + Distance;
  else if (right)
    end = st - Distance;
  placed_ = true;
  stopSequence(kCycle);
  startSequence(kCycle, cycle());
}

void MoveObject_PlusRotate::onEnable() {
  // The first enable comes before the start, which runs the cycle itself.
  if (!placed_) return;
  // Stopping the named sequence first keeps two cycles from flipping `Move` at once.
  stopSequence(kCycle);
  startSequence(kCycle, cycle());
}

engine::Sequence MoveObject_PlusRotate::cycle() {
  while (true) {
    Move = false;
    co_await engine::wait(delay_Time);
    Move = true;
    co_await engine::wait(delay_Time);
  }
}

void MoveObject_PlusRotate::onFrame() {
  engine::World& w = world();
  engine::Vec3 p = transform().localPosition();
  const float target = Move ? st : end;
  // The cap at 1 makes a long frame land on the target instead of passing it. At 0.02 s and
  // `Speed` 2, 4% of the gap closes.
  p.x += (target - p.x) * std::min(1.0f, w.time().deltaTime() * Speed);
  transform().setLocalPosition(p);
  Rotation_Left = !Move;
  Rotation_right = Move;
  if (w.time().timeScale() == 1 && Rotate_Obj) {
    if (Rotation_Left) Rotate_Obj->transform().rotate(engine::Vec3(0, 0, 1), kSpinDegrees);
    if (Rotation_right) Rotate_Obj->transform().rotate(engine::Vec3(0, 0, 1), -kSpinDegrees);
  }
}

}  // namespace missions

/*
 * A sequence flips `Move` on a fixed beat, and the frame step eases the local height toward the
 * end it selects.
 */
#include "missions/obstacles/move_pole.hpp"

#include "engine/world.hpp"

namespace missions {

void Move_Pole::onStart() {
  st = transform().localPosition().y;
  // `down` wins when both are set; with neither, `end` keeps the value it had.
  if (down)
    end = st - value;
  else if (up)
    end = st + value;
  startSequence("Cycle", cycle());
}

engine::Sequence Move_Pole::cycle() {
  while (true) {
    co_await engine::wait(kHalfCycle);
    Move = false;
    co_await engine::wait(kHalfCycle);
    Move = true;
  }
}

void Move_Pole::onFrame() {
  engine::Vec3 p = transform().localPosition();
  const float target = Move ? st : end;
  p.y += (target - p.y) * std::min(1.0f, 2 * world().time().deltaTime());
  transform().setLocalPosition(p);
}

}  // namespace missions

/*
 * A timed sequence flips `Move`, and the frame step reads it to choose which way to turn about x
 * and which angle limit applies.
 */
#include "missions/obstacles/move_hammer.hpp"

#include <fmt/format.h>

#include "engine/world.hpp"

namespace missions {

void Move_Hammer::onStart() { startSequence("Cycle", cycle()); }

engine::Sequence Move_Hammer::cycle() {
  while (true) {
    co_await engine::wait(kHalfCycle);
    Move = false;
    co_await engine::wait(kHalfCycle);
    Move = true;
  }
}

void Move_Hammer::onFrame() {
  const float a = transform().localEulerAngles().x;
  if (Move) {
    if (a <= 80) transform().rotate(engine::Vec3(1, 0, 0), -value);
  } else if (!(a >= 260 && a <= 270)) {
    // A step of more than 10 degrees could jump right across this band.
    transform().rotate(engine::Vec3(1, 0, 0), value);
  }
  const double now = world().time().timePrecise();
  // `lastLog_` starts far in the past, so the first frame logs.
  if (now - lastLog_ >= kLogEvery) {
    lastLog_ = now;
    world().log().info(fmt::format("...{}", a));
  }
}

}  // namespace missions

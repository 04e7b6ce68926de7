#include "hover_race/effects/runner.hpp"

#include "engine/world.hpp"

namespace hover_race {

namespace {
// Class-wide: the skyline reads the distance of whichever runner moved last.
struct RunnerDistance {
  float distanceTraveled = 0;
};
}  // namespace

float Runner::distanceTraveled(engine::World& world) {
  return world.global<RunnerDistance>().distanceTraveled;
}

void Runner::onFrame() {
  transform().translate({speed * world().time().deltaTime(), 0, 0}, engine::Space::World);
  world().global<RunnerDistance>().distanceTraveled = transform().localPosition().x;
}

}  // namespace hover_race

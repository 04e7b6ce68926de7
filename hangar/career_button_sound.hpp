#pragma once
// The hangar's hover effects play a button sound through the car career's sound manager when
// the player brought one over; it belongs to another game, so it is reached by its class name
// and operation, and skipped when absent.

namespace engine {
class World;
}

namespace hangar {

void playCareerButtonSound(engine::World& world, int index);

}  // namespace hangar

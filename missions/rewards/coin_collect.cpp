/*
 * Spawns one template coin at its own position and rotation on start, then turns by a fixed step
 * each frame.
 */
#include "missions/rewards/coin_collect.hpp"

#include "engine/world.hpp"

namespace missions {

void Coin_Collect::onStart() {
  world().instantiate(kCoinTemplate, transform().position(), transform().rotation());
}

void Coin_Collect::onFrame() { transform().rotate(engine::Vec3(1, 0, 0), -Value); }

}  // namespace missions

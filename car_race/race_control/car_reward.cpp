/*
 * Swaps the main texture of a reward car's body for one from its list, the last-texture call going
 * through the indexed one.
 */
#include "car_race/race_control/car_reward.hpp"

#include <fmt/format.h>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/render/renderer.hpp"

namespace car_race {

void CarReward::ShowTexture(int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  if (index < 0 || static_cast<std::size_t>(index) >= textures.size()) {
    engine::logWarning(fmt::format("CarReward on \"{}\": no texture {} (it has {})", gameObject().name(),
                                   index, textures.size()));
    return;
  }
  if (body) body->material().setMainTexture(textures[static_cast<std::size_t>(index)]);
}

void CarReward::ShowLastTexture() {
  if (!textures.empty()) ShowTexture(static_cast<int>(textures.size()) - 1);
}

}  // namespace car_race

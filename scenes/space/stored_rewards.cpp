#include "scenes/space/stored_rewards.hpp"

#include "engine/game_object.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace scenes::space {

void StoredRewards::onCreate() {
  // Runs after the hub's own enable, which clears the table.
  if (auto* hub = gameObject().getComponent<hover_race::SoundManager>()) hub->RewardSet();
}

}  // namespace scenes::space

/*
 * On creation, runs RewardSet on a sound hub found on its own object, if any.
 */
#include "scenes/space/hangar_stand_in.hpp"

#include "engine/game_object.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace scenes::space {

void HangarStandIn::onCreate() {
  if (auto* hub = gameObject().getComponent<hover_race::SoundManager>()) hub->RewardSet();
}

}  // namespace scenes::space

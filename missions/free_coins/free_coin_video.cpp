#include "missions/free_coins/free_coin_video.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/rewarded_video.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

FreeCoinVideo* FreeCoinVideo::find(engine::World& world) {
  engine::GameObject* object = Sound_Manager::findObject(world);
  return object ? object->getComponent<FreeCoinVideo>() : nullptr;
}

void FreeCoinVideo::registerOperations(engine::Operations& ops) {
  ops.add("ShowVideo", &FreeCoinVideo::ShowVideo);
}

void FreeCoinVideo::ShowVideo() {
  engine::World& w = world();
  showRewardedVideo(
      *this, [&w] { w.prefs().setFloat(keys::VIDEO_COMPLETE_CHECK, 1); }, loadWaitSeconds, "FreeCoinVideo",
      placementId);
}

}  // namespace missions

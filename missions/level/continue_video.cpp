/*
 * Hands the rewarded-video helper a callback that continues the level.
 */
#include "missions/level/continue_video.hpp"

#include "engine/world.hpp"
#include "missions/free_coins/rewarded_video.hpp"
#include "missions/level/play_area.hpp"

namespace missions {

void ContinueVideo::registerOperations(engine::Operations& ops) {
  ops.add("ShowVideo", &ContinueVideo::ShowVideo);
}

void ContinueVideo::ShowVideo() {
  engine::World& w = world();
  showRewardedVideo(
      *this,
      [&w] {
        // The level is looked up when the callback runs, not at the press, so nothing happens if
        // no PlayArea exists by then.
        if (auto* level = w.findObjectOfType<PlayArea>()) level->Watch_Video_Continue_Car();
      },
      loadWaitSeconds, "ContinueVideo");
}

}  // namespace missions

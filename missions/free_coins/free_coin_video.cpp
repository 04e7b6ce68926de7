/*
 * Shows a rewarded video through the ads facade and leaves the payout to a stored flag, which the
 * reward callback raises and Video_ADS_Call polls. A loaded video shows at once; otherwise a
 * sequence checks the facade once a frame until the video is ready or the wait runs out.
 */
#include "missions/free_coins/free_coin_video.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/ads/ad.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"
#include "services/ads_facade.hpp"

namespace missions {

namespace {
constexpr const char* kShow = "ShowWhenLoaded";
}

FreeCoinVideo* FreeCoinVideo::find(engine::World& world) {
  engine::GameObject* object = Sound_Manager::findObject(world);
  return object ? object->getComponent<FreeCoinVideo>() : nullptr;
}

void FreeCoinVideo::registerOperations(engine::Operations& ops) {
  ops.add("ShowVideo", &FreeCoinVideo::ShowVideo);
}

void FreeCoinVideo::ShowVideo() {
  services::AdsFacade* facade = world().instance<services::AdsFacade>();
  if (!facade) {
    world().log().warning("FreeCoinVideo: no ads facade, no video to show");
    return;
  }
  if (facade->Rewardvideoid.empty()) facade->Rewardvideoid = placementId;
  // The callback captures the world rather than this component, so it does not depend on the
  // component still existing when the reward arrives.
  engine::World& w = world();
  facade->onRewardEarned = [&w] { w.prefs().setFloat(keys::VIDEO_COMPLETE_CHECK, 1); };
  if (facade->isRewardvideoLoaded) {
    facade->ShowRewardedVideo();
    return;
  }
  // Not ready: request one unless a request is on its way, then show it once it has loaded.
  const auto* video = facade->rewardedVideo();
  if (!video || video->state() != kits::ads::AdState::Loading) facade->LoadRewardedVideo();
  // Another press restarts the wait instead of adding a second sequence.
  stopSequence(kShow);
  startSequence(kShow, showWhenLoaded());
}

engine::Sequence FreeCoinVideo::showWhenLoaded() {
  // Unscaled time keeps the wait running while game time is slowed or stopped.
  const double giveUpAt = world().time().unscaledTimePrecise() + loadWaitSeconds;
  while (world().time().unscaledTimePrecise() < giveUpAt) {
    co_await engine::nextFrame();
    // Looked up again after each suspension, since the facade may have gone meanwhile.
    services::AdsFacade* facade = world().instance<services::AdsFacade>();
    if (!facade) co_return;
    if (facade->isRewardvideoLoaded) {
      facade->ShowRewardedVideo();
      co_return;
    }
  }
  world().log().info("FreeCoinVideo: no video loaded, nothing shown");
}

}  // namespace missions

#include "missions/free_coins/rewarded_video.hpp"

#include "engine/world.hpp"
#include "kits/ads/ad.hpp"
#include "services/ads_facade.hpp"

namespace missions {

namespace {

constexpr const char* kShow = "ShowWhenLoaded";

// Shows the facade's video once it has loaded; true when nothing is left to wait for (shown, or
// no facade any more).
bool showIfLoaded(engine::World& world) {
  services::AdsFacade* facade = world.instance<services::AdsFacade>();
  if (!facade) return true;
  if (!facade->isRewardvideoLoaded) return false;
  facade->ShowRewardedVideo();
  return true;
}

// A captureless lambda rather than a free function: Clang 14 cannot emit a free-function
// coroutine under the fuzzing build's coverage with the sanitizers ("Cannot represent a
// difference across sections"); the closure holds nothing, so its lifetime does not matter.
constexpr auto showWhenLoaded = [](engine::World& world, float loadWaitSeconds,
                                   std::string who) -> engine::Sequence {
  const double giveUpAt = world.time().unscaledTimePrecise() + loadWaitSeconds;
  bool done = false;
  while (!done && world.time().unscaledTimePrecise() < giveUpAt) {
    co_await engine::nextFrame();
    done = showIfLoaded(world);
  }
  if (!done) world.log().info(who + ": no video loaded, nothing shown");
};

}  // namespace

void showRewardedVideo(engine::Component& owner, std::function<void()> onReward, float loadWaitSeconds,
                       const std::string& who, const std::string& placementId) {
  services::AdsFacade* facade = owner.world().instance<services::AdsFacade>();
  if (!facade) {
    owner.world().log().warning(who + ": no ads facade, no video to show");
    return;
  }
  if (facade->Rewardvideoid.empty()) facade->Rewardvideoid = placementId;
  facade->onRewardEarned = std::move(onReward);
  if (facade->isRewardvideoLoaded) {
    facade->ShowRewardedVideo();
    return;
  }
  // Not ready: request one unless a request is on its way, then show it once it has loaded.
  const auto* video = facade->rewardedVideo();
  if (!video || video->state() != kits::ads::AdState::Loading) facade->LoadRewardedVideo();
  owner.stopSequence(kShow);
  owner.startSequence(kShow, showWhenLoaded(owner.world(), loadWaitSeconds, who));
}

}  // namespace missions

#include "missions/level/continue_video.hpp"

#include "engine/world.hpp"
#include "kits/ads/ad.hpp"
#include "missions/level/play_area.hpp"
#include "services/ads_facade.hpp"

namespace missions {

namespace {
constexpr const char* kShow = "ShowWhenLoaded";
}

void ContinueVideo::registerOperations(engine::Operations& ops) {
  ops.add("ShowVideo", &ContinueVideo::ShowVideo);
}

void ContinueVideo::ShowVideo() {
  services::AdsFacade* facade = services::AdsFacade::instance.get();
  if (!facade) {
    world().log().warning("ContinueVideo: no ads facade, no video to show");
    return;
  }
  engine::World& w = world();
  facade->onRewardEarned = [&w] {
    if (auto* level = w.findObjectOfType<PlayArea>()) level->Watch_Video_Continue_Car();
  };
  if (facade->isRewardvideoLoaded) {
    facade->ShowRewardedVideo();
    return;
  }
  const auto* video = facade->rewardedVideo();
  if (!video || video->state() != kits::ads::AdState::Loading) facade->LoadRewardedVideo();
  stopSequence(kShow);
  startSequence(kShow, showWhenLoaded());
}

engine::Sequence ContinueVideo::showWhenLoaded() {
  const double giveUpAt = world().time().unscaledTimePrecise() + loadWaitSeconds;
  while (world().time().unscaledTimePrecise() < giveUpAt) {
    co_await engine::nextFrame();
    services::AdsFacade* facade = services::AdsFacade::instance.get();
    if (!facade) co_return;
    if (facade->isRewardvideoLoaded) {
      facade->ShowRewardedVideo();
      co_return;
    }
  }
  world().log().info("ContinueVideo: no video loaded, nothing shown");
}

}  // namespace missions

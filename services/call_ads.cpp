/*
 * Forwards each button to the advertising facade, which is looked up anew on every call, so no
 * pointer to it is held between calls.
 */
#include "services/call_ads.hpp"

#include "engine/world.hpp"
#include "services/ads_facade.hpp"

namespace services {

// The facade survives scene loads, so a banner from the previous scene may still be up when this
// one starts.
void Call_Ads::onStart() { HideBanner(); }

void Call_Ads::registerOperations(engine::Operations& ops) {
  ops.add("ShowBanner", &Call_Ads::ShowBanner);
  ops.add("HideBanner", &Call_Ads::HideBanner);
  ops.add("ShowInterstitial", &Call_Ads::ShowInterstitial);
  ops.add("ShowRewardedVideo", &Call_Ads::ShowRewardedVideo);
}

void Call_Ads::ShowBanner() {
  if (auto* adsFacade = world().instance<AdsFacade>()) adsFacade->Show_Banner_ADS();
}

void Call_Ads::HideBanner() {
  if (auto* adsFacade = world().instance<AdsFacade>()) adsFacade->HideBanner_ADS();
}

void Call_Ads::ShowInterstitial() {
  if (auto* adsFacade = world().instance<AdsFacade>()) adsFacade->ShowInterstitial();
}

void Call_Ads::ShowRewardedVideo() {
  if (auto* adsFacade = world().instance<AdsFacade>()) adsFacade->ShowRewardedVideo();
}

}  // namespace services

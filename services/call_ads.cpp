/*
 * Forwards a scene's ad buttons to the shared facade, which is looked up afresh on each call.
 */
#include "services/call_ads.hpp"

#include "services/ads_facade.hpp"

namespace services {

// The facade outlives scene changes, so a banner from an earlier scene may still be up. One that
// is still loading is dropped as well.
void Call_Ads::onStart() { HideBanner(); }

void Call_Ads::registerOperations(engine::Operations& ops) {
  ops.add("ShowBanner", &Call_Ads::ShowBanner);
  ops.add("HideBanner", &Call_Ads::HideBanner);
  ops.add("ShowInterstitial", &Call_Ads::ShowInterstitial);
  ops.add("ShowRewardedVideo", &Call_Ads::ShowRewardedVideo);
}

void Call_Ads::ShowBanner() {
  if (AdsFacade::instance) AdsFacade::instance->Show_Banner_ADS();
}

void Call_Ads::HideBanner() {
  if (AdsFacade::instance) AdsFacade::instance->HideBanner_ADS();
}

void Call_Ads::ShowInterstitial() {
  if (AdsFacade::instance) AdsFacade::instance->ShowInterstitial();
}

void Call_Ads::ShowRewardedVideo() {
  if (AdsFacade::instance) AdsFacade::instance->ShowRewardedVideo();
}

}  // namespace services

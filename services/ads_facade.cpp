/*
 * Keeps a current ad object for each kind and replaces it through a Load method, which builds the
 * SDK object, sets its handlers and then requests it. A shown interstitial or video moves to a
 * second slot, so its successor can load while it is still on screen; the closed event, matched by
 * ad id, empties that slot. The loaded flags are set by the loaded events and cleared by a show or
 * a new load. A banner has one slot and is displayed from its own loaded event.
 */
#include "services/ads_facade.hpp"

#include "core/keep_first.hpp"
#include "engine/world.hpp"
#include "kits/ads/ad_network.hpp"

namespace services {

using kits::ads::AdKind;
using kits::ads::AdNetwork;

void AdsFacade::onCreate() { core::keepFirst(*this); }

void AdsFacade::onStart() {
  // A copy that is about to destroy itself must not touch the SDK.
  if (!isInstance()) return;
  // The Load methods test the id again, because they are also reached as operations and from the
  // Show methods.
  if (!Bannerid.empty()) LoadBanner();
  if (!Interstitialid.empty()) LoadInterstitial();
  if (!Rewardvideoid.empty()) LoadRewardedVideo();
}

void AdsFacade::onDestroy() {
  if (interstitial_) interstitial_->dispose();
  if (shownInterstitial_) shownInterstitial_->dispose();
}

void AdsFacade::registerOperations(engine::Operations& ops) {
  ops.add("ShowInterstitial", &AdsFacade::ShowInterstitial);
  ops.add("Show_Banner_ADS", &AdsFacade::Show_Banner_ADS);
  ops.add("HideBanner_ADS", &AdsFacade::HideBanner_ADS);
  ops.add("ShowRewardedVideo", &AdsFacade::ShowRewardedVideo);
  ops.add("LoadInterstitial", &AdsFacade::LoadInterstitial);
  ops.add("LoadBanner", &AdsFacade::LoadBanner);
  ops.add("LoadRewardedVideo", &AdsFacade::LoadRewardedVideo);
}

std::string AdsFacade::placementFor(AdKind kind, const std::string& id) const {
  if (!istest_ad) return id;
  // Only rewarded videos take the video prefix; banners and interstitials share the image one. The
  // real id stays at the end of the test placement.
  const std::string_view prefix =
      kind == AdKind::RewardedVideo ? kits::ads::kTestVideoPrefix : kits::ads::kTestImagePrefix;
  return std::string(prefix) + id;
}

// --- interstitial ---------------------------------------------------------------------------------

void AdsFacade::ShowInterstitial() {
  if (isInterstitialLoaded && interstitial_) {
    // Returning here also skips the LoadInterstitial below, which would dispose this very ad and
    // clear its flag.
    if (!interstitial_->show()) return;  // another full-screen ad is up: keep this one for later
    // The move leaves interstitial_ null, so the LoadInterstitial below finds nothing to dispose
    // and the ad on screen lives on.
    shownInterstitial_ = std::move(interstitial_);
    isInterstitialLoaded = false;
  }
  // Also reached when nothing was ready: an ad still loading is then disposed and requested anew.
  LoadInterstitial();
}

void AdsFacade::LoadInterstitial() {
  if (Interstitialid.empty()) return;
  if (interstitial_) interstitial_->dispose();
  // The flag described the replaced ad; the new one has to earn it through onLoaded.
  isInterstitialLoaded = false;
  auto ad = std::make_unique<kits::ads::InterstitialAd>(AdNetwork::of(world()),
                                                        placementFor(AdKind::Interstitial, Interstitialid));
  ad->registerTo(gameObject());
  // The closed handler keeps the id rather than a slot, because by the time the ad closes it has
  // moved from interstitial_ to shownInterstitial_.
  const int id = ad->id();
  ad->onLoaded = [this] {
    isInterstitialLoaded = true;
    world().log().info("Interstitial ad loaded");
  };
  ad->onFailed = [this](const std::string& error) {
    world().log().info("Interstitial ad failed to load with error: " + error);
  };
  ad->onImpression = [this] { world().log().info("Interstitial ad logged impression"); };
  ad->onClick = [this] { world().log().info("Interstitial ad clicked"); };
  ad->onClosed = [this, id] { onInterstitialClosed(id); };
  interstitial_ = std::move(ad);
  interstitial_->load();
}

void AdsFacade::onInterstitialClosed(int adId) {
  world().log().info("Interstitial ad closed");
  if (shownInterstitial_ && shownInterstitial_->id() == adId) {
    shownInterstitial_->dispose();
    shownInterstitial_.reset();
  }
  // The next one: unless the one requested when this was shown is loaded or still on its way.
  using kits::ads::AdState;
  // If ad 5 is still Loading when ad 4 closes, nothing is requested. If ad 5 is in any state but
  // these two, or the slot is empty, a new request replaces it.
  const bool nextReady = interstitial_ && (interstitial_->state() == AdState::Loading ||
                                           interstitial_->state() == AdState::Loaded);
  if (!nextReady) LoadInterstitial();
}

// --- banner -------------------------------------------------------------------------------------

void AdsFacade::Show_Banner_ADS() { LoadBanner(); }

void AdsFacade::HideBanner_ADS() {
  // Having no banner is a normal case: LoadBanner calls this before every request, and Call_Ads
  // when its scene starts.
  if (!banner_) return;
  banner_->dispose();
  banner_.reset();
}

void AdsFacade::LoadBanner() {
  if (Bannerid.empty()) return;
  HideBanner_ADS();
  auto ad = std::make_unique<kits::ads::BannerAd>(
      AdNetwork::of(world()), placementFor(AdKind::Banner, Bannerid), kits::ads::BannerSize::Height50);
  ad->registerTo(gameObject());
  const int id = ad->id();
  ad->onLoaded = [this, id] {
    world().log().info("Banner ad loaded");
    // A loaded event from a banner that has since been hidden or replaced is logged but shows
    // nothing, since its id no longer matches the slot.
    if (banner_ && banner_->id() == id) banner_->show(kits::ads::AdPosition::Bottom);
  };
  ad->onFailed = [this](const std::string& error) {
    world().log().info("Banner ad failed to load with error: " + error);
  };
  ad->onImpression = [this] { world().log().info("Banner ad logged impression"); };
  ad->onClick = [this] { world().log().info("Banner ad clicked"); };
  // Stored before load(), so that the id test in onLoaded can find this banner even if the event
  // comes during the call.
  banner_ = std::move(ad);
  banner_->load();
}

// --- rewarded video -------------------------------------------------------------------------------

void AdsFacade::ShowRewardedVideo() {
  if (isRewardvideoLoaded && rewardedVideo_) {
    // As with interstitials, a refused show must not reach LoadRewardedVideo, which would dispose
    // the loaded video.
    if (!rewardedVideo_->show()) return;  // another full-screen ad is up: keep this one for later
    shownRewardedVideo_ = std::move(rewardedVideo_);
    isRewardvideoLoaded = false;
  }
  LoadRewardedVideo();
}

void AdsFacade::LoadRewardedVideo() {
  if (Rewardvideoid.empty()) return;
  if (rewardedVideo_) rewardedVideo_->dispose();
  isRewardvideoLoaded = false;
  auto ad = std::make_unique<kits::ads::RewardedVideoAd>(
      AdNetwork::of(world()), placementFor(AdKind::RewardedVideo, Rewardvideoid),
      kits::ads::RewardData{kRewardUserId, kRewardCurrency});
  ad->registerTo(gameObject());
  const int id = ad->id();
  ad->onLoaded = [this] {
    isRewardvideoLoaded = true;
    world().log().info("Rewarded video ad loaded");
  };
  ad->onFailed = [this](const std::string& error) {
    world().log().info("Rewarded video ad failed to load with error: " + error);
  };
  ad->onImpression = [this] { world().log().info("Rewarded video ad logged impression"); };
  ad->onClick = [this] { world().log().info("Rewarded video ad clicked"); };
  ad->onRewardSucceeded = [this] {
    world().log().info("Rewarded video ad validated by server");
    // The callback is optional and depends on the network's confirmation alone, not on the video
    // being closed.
    if (onRewardEarned) onRewardEarned();
  };
  ad->onRewardFailed = [this] {
    world().log().info("Rewarded video ad not validated, or no response from server");
  };
  ad->onClosed = [this, id] { onRewardedVideoClosed(id); };
  rewardedVideo_ = std::move(ad);
  rewardedVideo_->load();
}

// Unlike an interstitial, a closed video triggers no request: ShowRewardedVideo already asked for
// the next one, and if that failed, the next call of ShowRewardedVideo asks again.
void AdsFacade::onRewardedVideoClosed(int adId) {
  world().log().info("Rewarded video ad closed");
  if (shownRewardedVideo_ && shownRewardedVideo_->id() == adId) {
    shownRewardedVideo_->dispose();
    shownRewardedVideo_.reset();
  }
}

}  // namespace services

#pragma once
// The one persistent advertising component: banners, interstitials and rewarded videos through
// the ads SDK (kits/ads). Callers test `world().instance<AdsFacade>()` and call an operation; nothing is
// returned and every outcome arrives later as an SDK event, which is logged.
//
// Lifetime: the first copy becomes `instance` and survives scene loads; a copy that a later
// scene brings destroys its own object without touching the SDK. On its first frame the kept
// copy requests each kind whose placement id is set.

#include <functional>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "kits/ads/banner_ad.hpp"
#include "kits/ads/interstitial_ad.hpp"
#include "kits/ads/rewarded_video_ad.hpp"

namespace services {

class AdsFacade : public engine::Component {
 public:
  /// The reward data every rewarded request carries.
  static constexpr const char* kRewardUserId = "USER_ID";
  static constexpr const char* kRewardCurrency = "REWARD_ID";

  // Editor settings: placement ids (an empty id disables that kind) and test mode.
  std::string Bannerid;
  std::string Interstitialid;
  std::string Rewardvideoid;
  bool istest_ad = false;

  // True while the current interstitial or rewarded video is loaded and not shown yet.
  bool isInterstitialLoaded = false;
  bool isRewardvideoLoaded = false;

  /// Runs when the network confirms the reward of a watched video; granting it is the caller's.
  std::function<void()> onRewardEarned;

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;

  /// Shows the loaded interstitial, if any, then always requests the next one.
  void ShowInterstitial();
  /// Replaces any banner by a new one of height 50, shown at the bottom once it has loaded.
  void Show_Banner_ADS();
  void HideBanner_ADS();
  /// Shows the loaded video and requests the next one, or just requests one. Grants nothing.
  void ShowRewardedVideo();

  // Each creates the SDK object for its placement, registers it to this object, sets the event
  // handlers and requests it; the object it replaces is disposed.
  void LoadInterstitial();
  void LoadBanner();
  void LoadRewardedVideo();

  /// The placement actually sent for an id: the id itself, or the test creative's in test mode.
  std::string placementFor(kits::ads::AdKind kind, const std::string& id) const;

  // The SDK objects (null when none); for inspection.
  const kits::ads::BannerAd* banner() const { return banner_.get(); }
  const kits::ads::InterstitialAd* interstitial() const { return interstitial_.get(); }
  const kits::ads::RewardedVideoAd* rewardedVideo() const { return rewardedVideo_.get(); }

 private:
  bool isInstance() const { return world().instance<AdsFacade>() == this; }
  void onInterstitialClosed(int adId);
  void onRewardedVideoClosed(int adId);

  std::unique_ptr<kits::ads::BannerAd> banner_;
  // The current interstitial and video, and the ones on screen until the user closes them (a
  // new one is requested while the old one still shows).
  std::unique_ptr<kits::ads::InterstitialAd> interstitial_;
  std::unique_ptr<kits::ads::InterstitialAd> shownInterstitial_;
  std::unique_ptr<kits::ads::RewardedVideoAd> rewardedVideo_;
  std::unique_ptr<kits::ads::RewardedVideoAd> shownRewardedVideo_;
};

}  // namespace services

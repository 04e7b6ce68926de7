#pragma once
// A full-screen video the user watches for a reward. After the video the network's server
// checks the reward (user and currency from the request's reward data) and reports the result,
// then the user closes the ad. Granting the reward is the caller's business.

#include <functional>
#include <string>

#include "kits/ads/ad.hpp"

namespace kits::ads {

/// Sent with a rewarded request for the server-side check.
struct RewardData {
  std::string userId;
  std::string currency;
};

class RewardedVideoAd final : public Ad {
 public:
  RewardedVideoAd(AdNetwork& network, std::string placementId, RewardData reward);

  /// The server confirmed the reward for this view.
  std::function<void()> onRewardSucceeded;
  /// The server refused the reward, or did not answer.
  std::function<void()> onRewardFailed;
  /// The user closed the ad; it cannot be shown again.
  std::function<void()> onClosed;

  const RewardData& reward() const { return reward_; }
  /// Puts a loaded video on screen; false when it is not loaded or another full-screen ad shows.
  bool show();

 private:
  RewardData reward_;
};

}  // namespace kits::ads

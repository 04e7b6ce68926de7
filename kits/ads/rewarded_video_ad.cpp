#include "kits/ads/rewarded_video_ad.hpp"

#include "kits/ads/ad_network.hpp"

namespace kits::ads {

RewardedVideoAd::RewardedVideoAd(AdNetwork& network, std::string placementId, RewardData reward)
    : Ad(network, AdKind::RewardedVideo, std::move(placementId)), reward_(std::move(reward)) {}

bool RewardedVideoAd::show() {
  network_.record(*this, "show");
  if (state() != AdState::Loaded || network_.showingFullScreen()) return false;
  network_.showFullScreen(*this);
  return true;
}

}  // namespace kits::ads

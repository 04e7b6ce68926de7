/*
 * Keeps the reward data with the ad from construction on and leaves showing to the shared
 * full-screen path.
 */
#include "kits/ads/rewarded_video_ad.hpp"

#include "kits/ads/ad_network.hpp"

namespace kits::ads {

RewardedVideoAd::RewardedVideoAd(AdNetwork& network, std::string placementId, RewardData reward)
    : Ad(network, AdKind::RewardedVideo, std::move(placementId)), reward_(std::move(reward)) {}

bool RewardedVideoAd::show() { return showFullScreen(); }

}  // namespace kits::ads

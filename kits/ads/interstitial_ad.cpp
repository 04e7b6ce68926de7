/*
 * Ties the interstitial kind to the full-screen show path of Ad, whose result show() returns
 * unchanged.
 */
#include "kits/ads/interstitial_ad.hpp"

#include "kits/ads/ad_network.hpp"

namespace kits::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string placementId)
    : Ad(network, AdKind::Interstitial, std::move(placementId)) {}

bool InterstitialAd::show() { return showFullScreen(); }

}  // namespace kits::ads

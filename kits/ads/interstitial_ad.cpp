#include "kits/ads/interstitial_ad.hpp"

#include "kits/ads/ad_network.hpp"

namespace kits::ads {

InterstitialAd::InterstitialAd(AdNetwork& network, std::string placementId)
    : Ad(network, AdKind::Interstitial, std::move(placementId)) {}

bool InterstitialAd::show() {
  network_.record(*this, "show");
  if (state() != AdState::Loaded || network_.showingFullScreen()) return false;
  network_.showFullScreen(*this);
  return true;
}

}  // namespace kits::ads

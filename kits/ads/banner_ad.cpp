/*
 * Maps banner sizes to heights and puts a banner on screen through the ad network it was built
 * with.
 */
#include "kits/ads/banner_ad.hpp"

#include "kits/ads/ad_network.hpp"

namespace kits::ads {

int bannerHeight(BannerSize size) {
  switch (size) {
    case BannerSize::Height50:
      return 50;
    case BannerSize::Height90:
      return 90;
    case BannerSize::Rectangle250:
      return 250;
  }
  return 50;
}

BannerAd::BannerAd(AdNetwork& network, std::string placementId, BannerSize size)
    : Ad(network, AdKind::Banner, std::move(placementId)), size_(size) {}

bool BannerAd::show(AdPosition position) {
  network_.record(*this, position == AdPosition::Top ? "show top" : "show bottom");
  // A refused call leaves position_ as it was, though the attempt has already been recorded.
  if (state() != AdState::Loaded && state() != AdState::Showing) return false;
  // Tells the network whether this is a first show or a move.
  const bool alreadyShown = state() == AdState::Showing;
  position_ = position;
  network_.showBanner(*this, alreadyShown);
  return true;
}

}  // namespace kits::ads

#pragma once
// A full-screen ad shown once between screens; the user closes it.

#include <functional>

#include "kits/ads/ad.hpp"

namespace kits::ads {

class InterstitialAd final : public Ad {
 public:
  InterstitialAd(AdNetwork& network, std::string placementId);

  /// The user closed the ad; it cannot be shown again.
  std::function<void()> onClosed;

  /// Puts a loaded ad on screen; false when it is not loaded or another full-screen ad shows.
  bool show();
};

}  // namespace kits::ads

#pragma once
// A banner: requested, then shown in a strip at the top or bottom of the screen until disposed.

#include "kits/ads/ad.hpp"

namespace kits::ads {

/// The SDK's standard banner sizes, by height in density-independent pixels.
enum class BannerSize { Height50, Height90, Rectangle250 };
int bannerHeight(BannerSize size);

enum class AdPosition { Top, Bottom };

class BannerAd final : public Ad {
 public:
  BannerAd(AdNetwork& network, std::string placementId, BannerSize size);

  BannerSize size() const { return size_; }
  /// Puts a loaded banner on screen (again at a new position when it already shows); false when
  /// it is not loaded.
  bool show(AdPosition position);
  AdPosition position() const { return position_; }

 private:
  BannerSize size_;
  AdPosition position_ = AdPosition::Bottom;
};

}  // namespace kits::ads

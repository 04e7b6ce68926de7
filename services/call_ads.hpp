#pragma once
// Buttons of a scene that drive the advertising facade directly. Its scene starts without a
// banner. Every call is skipped when no facade exists.

#include "engine/component.hpp"

namespace services {

class Call_Ads : public engine::Component {
 public:
  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  void ShowBanner();
  void HideBanner();
  void ShowInterstitial();
  void ShowRewardedVideo();
};

}  // namespace services

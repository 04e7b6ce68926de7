#pragma once
// The rewarded video of the free-coin offer: shows the ads facade's rewarded video (waiting for
// it to load when it is not ready yet) and, when the network confirms the reward of a video
// watched to the end, writes "VIDEO_COMPLETE_CHECK" = 1 for Video_ADS_Call to pay out. A skipped
// or failed video pays nothing. Lives on the "SOUND" object; without the ads facade it logs and
// does nothing.

#include <string>

#include "engine/component.hpp"

namespace missions {

class FreeCoinVideo : public engine::Component {
 public:
  /// Real seconds to wait for a video to load before giving up.
  float loadWaitSeconds = 10;
  /// The rewarded placement to use when the app's ads facade (perhaps another game's) has none.
  std::string placementId;

  void registerOperations(engine::Operations& ops) override;

  void ShowVideo();

  /// The FreeCoinVideo on the "SOUND" object, or null.
  static FreeCoinVideo* find(engine::World& world);
};

}  // namespace missions

#pragma once
// The failed level's "watch a video to continue" button: shows the ads facade's rewarded video
// (waiting up to `loadWaitSeconds` for one to load) and, once the network confirms a video
// watched to the end, continues the level (PlayArea::Watch_Video_Continue_Car). A skipped or
// failed video continues nothing; without an ads facade the press is logged and ignored.

#include "engine/component.hpp"

namespace missions {

class ContinueVideo : public engine::Component {
 public:
  /// Real seconds to wait for a video to load before giving up.
  float loadWaitSeconds = 10;

  void registerOperations(engine::Operations& ops) override;

  void ShowVideo();
};

}  // namespace missions

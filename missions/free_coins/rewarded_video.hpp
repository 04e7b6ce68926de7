#pragma once
// Showing the ads facade's rewarded video for a missions reward (the free coins, the failed
// level's continue): the video is shown at once when one is loaded, else one is requested (unless
// a request is on its way) and shown once it has loaded, for up to a wait in real seconds. The
// reward runs when the network confirms a video watched to the end; a skipped or failed video
// runs nothing.

#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace missions {

/// Shows a rewarded video for `owner` (whose sequence waits for the load); `who` names the
/// caller in the log. Without an ads facade it logs and shows nothing. `placementId` is given to
/// an ads facade that has no rewarded placement of its own.
void showRewardedVideo(engine::Component& owner, std::function<void()> onReward, float loadWaitSeconds,
                       const std::string& who, const std::string& placementId = {});

}  // namespace missions

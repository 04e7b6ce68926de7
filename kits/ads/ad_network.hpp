#pragma once
// The fake advertising network behind the SDK objects, one per world (`AdNetwork::of(world)`).
//
// It answers requests after a latency of real time and frames, fills a share of them, fails
// them on demand, keeps full-screen ads on screen for a while and records every call and event
// in order, so tests and scripts see exactly what the game asked of the SDK. Answers and events
// are raised at the end of the frame (after deferred destroys), in the order they were due;
// what a handler causes is raised at a later end of frame at the earliest.
//
// Settings (environment variable in brackets), read when the network is first used:
//   "ads.fill"            (TRIDRIVE_ADS_FILL)            share of requests filled, 0 to 1; "1"
//   "ads.latency_seconds" (TRIDRIVE_ADS_LATENCY_SECONDS) real seconds to an answer; "0.5"
//   "ads.latency_frames"  (TRIDRIVE_ADS_LATENCY_FRAMES)  and at least this many frames; "0"
//   "ads.failure"         (TRIDRIVE_ADS_FAILURE)         error text every request fails with; ""
//   "ads.display_seconds" (TRIDRIVE_ADS_DISPLAY_SECONDS) real seconds a full-screen ad stays up
//                                                        before the user closes it, < 0 until
//                                                        closeShowing(); "3"
//   "ads.server_check"    (TRIDRIVE_ADS_SERVER_CHECK)    "pass" or "fail": the reward check; "pass"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world.hpp"
#include "kits/ads/ad.hpp"

namespace kits::ads {

/// Placement prefixes of the network's test creatives: an image ad (banner, interstitial) and a
/// fifteen-second video. Test placements always fill unless a failure is forced.
inline constexpr std::string_view kTestImagePrefix = "IMG_16_9_APP_INSTALL#";
inline constexpr std::string_view kTestVideoPrefix = "VID_HD_16_9_15S_APP_INSTALL#";

/// Error texts of the answers the network makes up itself.
inline constexpr std::string_view kNoFillError = "No fill";
inline constexpr std::string_view kInvalidPlacementError = "Invalid placement id";
inline constexpr std::string_view kTestTypeMismatchError = "Test placement does not match the ad format";

struct NetworkConfig {
  float fill = 1.0f;  // 0 to 1; 0.25 fills every fourth request of a real placement
  float latencySeconds = 0.5f;
  int latencyFrames = 0;
  std::string failure;  // non-empty: every request fails with this text
  float displaySeconds = 3.0f;
  bool serverCheckPasses = true;
};

/// Defines the settings above (once per world) and reads them; a value that does not parse is
/// logged and its default used.
NetworkConfig readNetworkConfig(engine::World& world);

/// One line of the call record: a call the game made on an ad, or an event the network raised.
struct SdkCall {
  int adId = 0;
  AdKind kind = AdKind::Banner;
  std::string what;  // "create PLACEMENT", "register", "load", "show", "show bottom", "dispose";
                     // events: "loaded", "failed: ERROR", "impression", "click", "reward ok",
                     // "reward failed", "closed"
  /// "interstitial#2 load"
  std::string line() const;
};

class AdNetwork final : public engine::WorldSystem {
 public:
  explicit AdNetwork(engine::World& world);
  ~AdNetwork() override;
  static AdNetwork& of(engine::World& world) { return world.system<AdNetwork>(); }

  engine::World& world() const { return world_; }
  /// Changes take effect from the next request or show.
  NetworkConfig& config() { return config_; }

  /// The next `count` requests fail with `error`, whatever the fill.
  void failNext(int count, std::string error);

  // --- what is on screen, and the user's hand on it -------------------------------------------
  /// The banner on screen, or null.
  const Ad* visibleBanner() const;
  /// The full-screen ad on screen, or null.
  const Ad* showingFullScreen() const;
  /// Clicks the visible banner or the full-screen ad of that kind; false when none is there.
  bool click(AdKind kind);
  /// The user closes the full-screen ad now (a rewarded video that was not checked yet is
  /// checked first); false when none is on screen.
  bool closeShowing();

  // --- observation ----------------------------------------------------------------------------
  const std::vector<SdkCall>& calls() const { return calls_; }
  /// Record lines, optionally of one kind only.
  std::vector<std::string> callLines() const;
  std::vector<std::string> callLines(AdKind kind) const;
  void clearCalls() { calls_.clear(); }
  /// Ads alive and not disposed.
  int liveAds(AdKind kind) const;
  int requestsSent() const { return requestsSent_; }
  /// Answers and events not raised yet.
  std::size_t pendingEvents() const { return pending_.size(); }

  void endFrame() override;

 private:
  friend class Ad;
  friend class BannerAd;
  friend class InterstitialAd;
  friend class RewardedVideoAd;

  enum class Event { Loaded, Failed, Impression, Click, RewardOk, RewardFailed, Closed };
  struct Pending {
    int adId;
    int serial;  // the ad's request serial when scheduled; a newer request makes it stale
    Event event;
    std::string error;
    double dueTime;  // real seconds
    std::int64_t dueFrame;
  };

  int attach(Ad& ad);
  void detach(Ad& ad);
  void record(const Ad& ad, std::string what);
  void request(Ad& ad);
  void showFullScreen(Ad& ad);
  void showBanner(Ad& ad, bool alreadyShown);
  void leaveScreen(const Ad& ad);
  void schedule(const Ad& ad, Event event, double delaySeconds = 0, int delayFrames = 0,
                std::string error = {});
  void raise(Ad& ad, const Pending& pending);
  Ad* live(int id) const;

  engine::World& world_;
  NetworkConfig config_;
  std::map<int, Ad*> ads_;
  int nextId_ = 1;
  std::vector<Pending> pending_;
  std::vector<SdkCall> calls_;
  int failNextCount_ = 0;
  std::string failNextError_;
  float fillCredit_ = 0;
  int requestsSent_ = 0;
  int bannerOnScreen_ = 0;      // ad id, 0 for none
  int fullScreenOnScreen_ = 0;  // ad id, 0 for none
  bool checkSent_ = false;      // the reward check of the video on screen is scheduled
};

}  // namespace kits::ads

#pragma once
// The advertising SDK's ad objects: what every banner, interstitial and rewarded video shares.
//
// An ad is created for one placement, optionally registered to the game object that shows it,
// then requested with load(). The fake network (ad_network.hpp) answers after its latency and
// raises the ad's events at the end of a frame, never inside a call on the ad, so a handler may
// dispose or replace the very ad that raised it. A disposed ad raises nothing more; destroying
// an ad disposes it.

#include <functional>
#include <string>
#include <string_view>

#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace kits::ads {

class AdNetwork;

enum class AdKind { Banner, Interstitial, RewardedVideo };

/// "banner", "interstitial", "rewarded": the names used in the network's call record.
std::string_view kindName(AdKind kind);

enum class AdState {
  Created,  // not requested yet
  Loading,  // a request is out
  Loaded,   // ready to show
  Failed,   // the last request failed; load() may try again
  Showing,  // on screen
  Closed,   // a full-screen ad that was shown and closed; it cannot be shown again
  Disposed,
};

class Ad {
 public:
  Ad(const Ad&) = delete;
  Ad& operator=(const Ad&) = delete;
  virtual ~Ad();

  // Event handlers, set by the owner before load(). Each runs at the end of a frame.
  std::function<void()> onLoaded;
  std::function<void(const std::string& error)> onFailed;
  std::function<void()> onImpression;
  std::function<void()> onClick;

  AdKind kind() const { return kind_; }
  /// The placement sent with every request (test placements carry a creative-type prefix).
  const std::string& placementId() const { return placementId_; }
  /// Unique per network, from 1; the call record names ads by it ("interstitial#2").
  int id() const { return id_; }
  AdState state() const { return state_; }
  bool isLoaded() const { return state_ == AdState::Loaded; }
  bool disposed() const { return state_ == AdState::Disposed; }

  /// Ties the ad to the object that shows it; once that object is destroyed the ad raises no
  /// more events.
  void registerTo(engine::GameObject& owner);
  /// Sends a request; a request still out for this ad is dropped. Not allowed while the ad is on
  /// screen or after it was disposed.
  void load();
  /// Releases the ad: it leaves the screen and its pending answers and events are dropped.
  void dispose();

 protected:
  Ad(AdNetwork& network, AdKind kind, std::string placementId);
  /// show() of the full-screen kinds: false when the ad is not loaded or another full-screen ad
  /// is on screen.
  bool showFullScreen();

  AdNetwork& network_;

 private:
  friend class AdNetwork;

  AdKind kind_;
  std::string placementId_;
  int id_;
  AdState state_ = AdState::Created;
  engine::Ref<engine::GameObject> owner_;
  bool registered_ = false;
  int requestSerial_ = 0;  // answers to older requests are stale
};

}  // namespace kits::ads

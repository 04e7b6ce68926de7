/*
 * Guards an ad's life from creation through loading and showing to disposal. Calls are recorded
 * with the network, which does the timed work and changes the state when answers arrive.
 */
#include "kits/ads/ad.hpp"

#include "engine/assert.hpp"
#include "engine/game_object.hpp"
#include "kits/ads/ad_network.hpp"

namespace kits::ads {

std::string_view kindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner:
      return "banner";
    case AdKind::Interstitial:
      return "interstitial";
    case AdKind::RewardedVideo:
      return "rewarded";
  }
  return "ad";
}

Ad::Ad(AdNetwork& network, AdKind kind, std::string placementId)
    : network_(network), kind_(kind), placementId_(std::move(placementId)), id_(network.attach(*this)) {
  network_.record(*this, "create " + placementId_);
}

Ad::~Ad() {
  dispose();
  network_.detach(*this);
}

void Ad::registerTo(engine::GameObject& owner) {
  owner_ = engine::Ref<engine::GameObject>(owner);
  registered_ = true;
  network_.record(*this, "register");
}

void Ad::load() {
  TRIDRIVE_ASSERT(state_ != AdState::Disposed, "load() on a disposed ad");
  TRIDRIVE_ASSERT(state_ != AdState::Showing, "load() on an ad that is on screen");
  if (state_ == AdState::Disposed || state_ == AdState::Showing) return;
  network_.record(*this, "load");
  // Raised before request(), which stamps its answer with the new serial; events queued under the
  // old one are then skipped.
  ++requestSerial_;
  state_ = AdState::Loading;
  network_.request(*this);
}

bool Ad::showFullScreen() {
  // Recorded before the check, so a refused show leaves a line too.
  network_.record(*this, "show");
  if (state_ != AdState::Loaded || network_.showingFullScreen()) return false;
  network_.showFullScreen(*this);
  return true;
}

void Ad::dispose() {
  if (state_ == AdState::Disposed) return;
  state_ = AdState::Disposed;
  network_.record(*this, "dispose");
  network_.leaveScreen(*this);
  // After this the network no longer finds the id, so queued events are dropped.
  network_.detach(*this);
}

}  // namespace kits::ads

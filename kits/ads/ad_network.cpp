/*
 * Simulates ad delivery for one world. Ads attach themselves under an id, and loading or showing
 * one queues timed events instead of calling back directly. At the end of a frame endFrame() takes
 * out the events that are due, orders them by due time and drops those whose ad is detached, has
 * sent a newer request or has lost its owner; raise() then updates the ad, records the event and
 * calls the handler. The queue and the two screen slots hold ids rather than pointers, and live()
 * resolves them, so a destroyed ad is simply not found.
 */
#include "kits/ads/ad_network.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "engine/assert.hpp"
#include "kits/ads/banner_ad.hpp"
#include "kits/ads/interstitial_ad.hpp"
#include "kits/ads/rewarded_video_ad.hpp"

namespace kits::ads {

namespace {

constexpr double kTimeEpsilon = 1e-9;

// Whole-string parse; nothing for text with other characters around the number.
std::optional<double> parseNumber(const std::string& text) {
  // Without this test an empty string would pass as 0: strtod leaves end at the start, which
  // equals start plus size 0.
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (errno != 0 || end != text.c_str() + text.size()) return std::nullopt;
  return value;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

NetworkConfig readNetworkConfig(engine::World& world) {
  engine::Settings& settings = world.settings();
  const NetworkConfig defaults;
  settings.define({"ads.fill", "1", "TRIDRIVE_ADS_FILL"});
  settings.define({"ads.latency_seconds", "0.5", "TRIDRIVE_ADS_LATENCY_SECONDS"});
  settings.define({"ads.latency_frames", "0", "TRIDRIVE_ADS_LATENCY_FRAMES"});
  settings.define({"ads.failure", "", "TRIDRIVE_ADS_FAILURE"});
  settings.define({"ads.display_seconds", "3", "TRIDRIVE_ADS_DISPLAY_SECONDS"});
  settings.define({"ads.server_check", "pass", "TRIDRIVE_ADS_SERVER_CHECK"});

  NetworkConfig config;
  // A number within [low, high], else the default with a line saying why.
  auto number = [&](std::string_view name, double low, double high, double fallback) {
    const std::string& text = settings.get(name);
    const auto value = parseNumber(text);
    // NaN parses but fails both comparisons, so it falls back too.
    if (value && *value >= low && *value <= high) return *value;
    world.log().warning(fmt::format("Setting {} = \"{}\" is not a number from {} to {}; using {}", name, text,
                                    low, high, fallback));
    return fallback;
  };
  config.fill = static_cast<float>(number("ads.fill", 0, 1, defaults.fill));
  config.latencySeconds = static_cast<float>(number("ads.latency_seconds", 0, 3600, defaults.latencySeconds));
  const double frames = number("ads.latency_frames", 0, 1000000, defaults.latencyFrames);
  // A fraction is cut off: "2.9" frames becomes 2.
  config.latencyFrames = static_cast<int>(frames);
  config.failure = settings.get("ads.failure");
  config.displaySeconds =
      static_cast<float>(number("ads.display_seconds", -1, 3600, defaults.displaySeconds));
  const std::string& check = settings.get("ads.server_check");
  if (check == "pass" || check == "fail") {
    config.serverCheckPasses = check == "pass";
  } else {
    world.log().warning(
        fmt::format("Setting ads.server_check = \"{}\" is neither pass nor fail; using pass", check));
  }
  return config;
}

std::string SdkCall::line() const { return fmt::format("{}#{} {}", kindName(kind), adId, what); }

AdNetwork::AdNetwork(engine::World& world) : world_(world), config_(readNetworkConfig(world)) {}

// Ads keep a reference to the network and call it from their destructors, so they must all be gone
// first.
AdNetwork::~AdNetwork() { TRIDRIVE_ASSERT(ads_.empty(), "an ad outlived its world's ad network"); }

void AdNetwork::failNext(int count, std::string error) {
  // A count of zero or less cancels failures still outstanding.
  failNextCount_ = std::max(0, count);
  failNextError_ = std::move(error);
}

const Ad* AdNetwork::visibleBanner() const { return live(bannerOnScreen_); }
const Ad* AdNetwork::showingFullScreen() const { return live(fullScreenOnScreen_); }

bool AdNetwork::click(AdKind kind) {
  const Ad* target = kind == AdKind::Banner ? visibleBanner() : showingFullScreen();
  // Interstitials and rewarded videos share one screen slot, so the kind must be compared.
  if (!target || target->kind() != kind) return false;
  schedule(*target, Event::Click);
  return true;
}

bool AdNetwork::closeShowing() {
  Ad* ad = live(fullScreenOnScreen_);
  if (!ad) return false;
  // The user's close replaces whatever end the display time had planned.
  std::erase_if(pending_, [&](const Pending& p) {
    return p.adId == ad->id() &&
           (p.event == Event::Closed || p.event == Event::RewardOk || p.event == Event::RewardFailed);
  });
  if (ad->kind() == AdKind::RewardedVideo)
    schedule(*ad, config_.serverCheckPasses ? Event::RewardOk : Event::RewardFailed);
  // The close is queued last, so the reward check is raised before it.
  schedule(*ad, Event::Closed);
  return true;
}

std::vector<std::string> AdNetwork::callLines() const {
  std::vector<std::string> lines;
  for (const SdkCall& call : calls_) lines.push_back(call.line());
  return lines;
}

std::vector<std::string> AdNetwork::callLines(AdKind kind) const {
  std::vector<std::string> lines;
  for (const SdkCall& call : calls_)
    if (call.kind == kind) lines.push_back(call.line());
  return lines;
}

int AdNetwork::liveAds(AdKind kind) const {
  return static_cast<int>(std::count_if(ads_.begin(), ads_.end(),
                                        [&](const auto& entry) { return entry.second->kind() == kind; }));
}

int AdNetwork::attach(Ad& ad) {
  const int id = nextId_++;
  ads_[id] = &ad;
  return id;
}

// dispose() and the destructor both get here; erasing an absent id does nothing.
void AdNetwork::detach(Ad& ad) { ads_.erase(ad.id()); }

Ad* AdNetwork::live(int id) const {
  // Ids start at 1, so the empty-slot value 0 finds nothing and yields null.
  auto it = ads_.find(id);
  return it == ads_.end() ? nullptr : it->second;
}

void AdNetwork::record(const Ad& ad, std::string what) {
  calls_.push_back({ad.id(), ad.kind(), std::move(what)});
}

void AdNetwork::request(Ad& ad) {
  ++requestsSent_;
  const std::string& placement = ad.placementId();
  const std::string_view testPrefix =
      ad.kind() == AdKind::RewardedVideo ? kTestVideoPrefix : kTestImagePrefix;
  const bool isTest = startsWith(placement, kTestImagePrefix) || startsWith(placement, kTestVideoPrefix);

  // The answer is decided when the request is sent, so "the next n requests" means just that.
  Event answer = Event::Loaded;
  std::string error;
  // Forced failures come first: failNext(), then the configured text, then the placement checks.
  // None of these, nor a test placement, uses up fill credit.
  if (failNextCount_ > 0) {
    --failNextCount_;
    answer = Event::Failed;
    error = failNextError_;
  } else if (!config_.failure.empty()) {
    answer = Event::Failed;
    error = config_.failure;
  } else if (placement.empty() || placement == kTestImagePrefix || placement == kTestVideoPrefix) {
    answer = Event::Failed;
    error = kInvalidPlacementError;
  } else if (isTest) {
    if (!startsWith(placement, testPrefix)) {
      answer = Event::Failed;
      error = kTestTypeMismatchError;
    }
  } else {
    // Fill as a running credit rather than dice: the same requests fill on every run.
    fillCredit_ += std::clamp(config_.fill, 0.0f, 1.0f);
    // With fill 0.4 the credit runs 0.4, 0.8, 1.2: the third request fills and leaves 0.2, then
    // comes 0.6, and 1.0 fills the fifth. The tolerance absorbs float rounding, which could leave
    // the sum just under 1.
    if (fillCredit_ >= 1.0f - 1e-4f) {
      fillCredit_ -= 1.0f;
    } else {
      answer = Event::Failed;
      error = kNoFillError;
    }
  }
  schedule(ad, answer, config_.latencySeconds, config_.latencyFrames, std::move(error));
}

// The displaced banner returns to Loaded, not Closed, so it counts as ready to show again. An
// impression is queued unless alreadyShown is set.
void AdNetwork::showBanner(Ad& ad, bool alreadyShown) {
  // One banner strip: a newer banner takes the place of the one shown before.
  if (Ad* previous = live(bannerOnScreen_); previous && previous != &ad) previous->state_ = AdState::Loaded;
  bannerOnScreen_ = ad.id();
  ad.state_ = AdState::Showing;
  if (!alreadyShown) schedule(ad, Event::Impression);
}

void AdNetwork::showFullScreen(Ad& ad) {
  fullScreenOnScreen_ = ad.id();
  ad.state_ = AdState::Showing;
  schedule(ad, Event::Impression);
  if (config_.displaySeconds < 0) return;  // up until closeShowing()
  if (ad.kind() == AdKind::RewardedVideo)
    schedule(ad, config_.serverCheckPasses ? Event::RewardOk : Event::RewardFailed, config_.displaySeconds);
  schedule(ad, Event::Closed, config_.displaySeconds);
}

void AdNetwork::leaveScreen(const Ad& ad) {
  // Comparing ids keeps the disposal of an off-screen ad from clearing a slot another ad holds.
  if (bannerOnScreen_ == ad.id()) bannerOnScreen_ = 0;
  if (fullScreenOnScreen_ == ad.id()) fullScreenOnScreen_ = 0;
}

void AdNetwork::schedule(const Ad& ad, Event event, double delaySeconds, int delayFrames, std::string error) {
  pending_.push_back({ad.id(), ad.requestSerial_, event, std::move(error),
                      world_.time().unscaledTimePrecise() + delaySeconds,
                      world_.time().frameCount() + delayFrames});
}

void AdNetwork::endFrame() {
  const double now = world_.time().unscaledTimePrecise();
  const std::int64_t frame = world_.time().frameCount();
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (Pending& p : pending_) {
    // Both limits must pass. A request at 2.0 s in frame 100 with latency 0.5 s and 10 frames is
    // answered no earlier than 2.5 s and frame 110; the epsilon forgives rounding in the sum.
    if (frame >= p.dueFrame && now + kTimeEpsilon >= p.dueTime) {
      due.push_back(std::move(p));
    } else {
      later.push_back(std::move(p));
    }
  }
  // Handlers may add events; those wait for a later end of frame.
  pending_ = std::move(later);
  // Stability matters: events with equal due times keep the order they were queued in, which puts
  // a video's reward check ahead of its close.
  std::stable_sort(due.begin(), due.end(),
                   [](const Pending& a, const Pending& b) { return a.dueTime < b.dueTime; });
  for (const Pending& p : due) {
    Ad* ad = live(p.adId);  // a handler may have disposed it meanwhile
    // Checked per event, not when gathering, because a handler earlier in this loop may have
    // called load() again.
    if (!ad || p.serial != ad->requestSerial_) continue;
    // An unregistered ad has an empty owner_ too; registered_ tells it from one whose object was
    // destroyed.
    if (ad->registered_ && !ad->owner_) continue;  // its object is gone
    raise(*ad, p);
  }
}

void AdNetwork::raise(Ad& ad, const Pending& pending) {
  // Handlers are copied before the call: one may dispose or destroy the ad that raised it.
  auto call = [](auto handler, auto&&... args) {
    if (handler) handler(args...);
  };
  // The kind decides the cast, since the closing and reward handlers live in the derived classes.
  auto* interstitial = ad.kind() == AdKind::Interstitial ? static_cast<InterstitialAd*>(&ad) : nullptr;
  auto* video = ad.kind() == AdKind::RewardedVideo ? static_cast<RewardedVideoAd*>(&ad) : nullptr;
  switch (pending.event) {
    case Event::Loaded:
      // State and record are updated before the handler runs, so it may act on the ad at once, for
      // example show it from onLoaded.
      ad.state_ = AdState::Loaded;
      record(ad, "loaded");
      call(ad.onLoaded);
      break;
    case Event::Failed:
      ad.state_ = AdState::Failed;
      record(ad, "failed: " + pending.error);
      call(ad.onFailed, pending.error);
      break;
    case Event::Impression:
      record(ad, "impression");
      call(ad.onImpression);
      break;
    case Event::Click:
      record(ad, "click");
      call(ad.onClick);
      break;
    case Event::RewardOk:
      record(ad, "reward ok");
      if (video) call(video->onRewardSucceeded);
      break;
    case Event::RewardFailed:
      record(ad, "reward failed");
      if (video) call(video->onRewardFailed);
      break;
    case Event::Closed:
      ad.state_ = AdState::Closed;
      // The slot is freed before onClosed, so that handler can already show another full-screen
      // ad; otherwise Ad::showFullScreen() would refuse it.
      leaveScreen(ad);
      record(ad, "closed");
      if (interstitial) call(interstitial->onClosed);
      if (video) call(video->onClosed);
      break;
  }
}

}  // namespace kits::ads

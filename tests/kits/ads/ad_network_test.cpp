// The ads SDK stand-in: when requests are answered, which fill, what fails, what shows and what
// a handler may do to the ad that raised it.
#include "kits/ads/ad_network.hpp"

#include <gtest/gtest.h>

#include "kits/ads/banner_ad.hpp"
#include "kits/ads/interstitial_ad.hpp"
#include "kits/ads/rewarded_video_ad.hpp"

namespace {

using kits::ads::AdKind;
using kits::ads::AdNetwork;
using kits::ads::AdPosition;
using kits::ads::AdState;
using kits::ads::BannerAd;
using kits::ads::BannerSize;
using kits::ads::InterstitialAd;
using kits::ads::RewardedVideoAd;
using Lines = std::vector<std::string>;

// A world at 60 frames per second whose network answers at once unless a test says otherwise.
struct AdsWorld {
  // The world must be declared before the network, because members are initialised in this order
  // and the network is taken from the world.
  engine::World world;
  AdNetwork& network = AdNetwork::of(world);
  AdsWorld() {
    network.config().latencySeconds = 0;
    // −1 keeps a full-screen ad on screen until the test closes it, so no ad ends by itself in the
    // middle of a test.
    network.config().displaySeconds = -1;
  }
};

// Frames until the ad leaves the Loading state; -1 when it never does within `limit`.
int framesUntilAnswered(engine::World& world, const kits::ads::Ad& ad, int limit = 600) {
  // Frames are counted from 1, so an answer at the end of the first frame after the request
  // returns 1 and not 0.
  for (int frame = 1; frame <= limit; ++frame) {
    world.runFrame();
    if (ad.state() != AdState::Loading) return frame;
  }
  return -1;
}

TEST(AdNetwork, AnswersAfterTheLatencyInRealTimeAndFrames) {
  struct Case {
    float seconds;
    int frames;
    float timeScale;
    int expectedFrame;
  };
  const Case cases[] = {
      {0.0f, 0, 1.0f, 1},                          // the end of the frame of the request
      {0.5f, 0, 1.0f, 30},                         // half a second at 60 fps
      {0.5f, 0, 0.0f, 30},                         // real time: a paused game still gets its ads
      {0.0f, 12, 1.0f, 12}, {0.1f, 20, 1.0f, 20},  // both must have passed
  };
  // Each case gets its own world, so no clock or pending request carries over. In the last case
  // 0.1 s is over after 6 frames, and the 20 frames decide.
  for (const Case& c : cases) {
    AdsWorld w;
    w.world.time().setTimeScale(c.timeScale);
    w.network.config().latencySeconds = c.seconds;
    w.network.config().latencyFrames = c.frames;
    InterstitialAd ad(w.network, "real-placement");
    ad.load();
    EXPECT_EQ(framesUntilAnswered(w.world, ad), c.expectedFrame)
        << c.seconds << " s, " << c.frames << " frames";
    EXPECT_EQ(ad.state(), AdState::Loaded);
  }
}

TEST(AdNetwork, FillsTheConfiguredShareOfRequestsForRealPlacementsOnly) {
  struct Case {
    float fill;
    std::string placement;
    std::string expected;  // one letter a request: L loaded, N no fill
  };
  // The pattern is fixed and not random: a share of 0.25 fills every fourth request, starting with
  // the fourth, and 0.5 every second.
  const Case cases[] = {
      {1.0f, "real", "LLLL"},
      {0.0f, "real", "NNNN"},
      {0.5f, "real", "NLNL"},
      {0.25f, "real", "NNNLNNNL"},
      {0.0f, std::string(kits::ads::kTestImagePrefix) + "abc", "LLLL"},  // test creatives always fill
  };
  for (const Case& c : cases) {
    AdsWorld w;
    w.network.config().fill = c.fill;
    std::string outcome;
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      // Each request comes from a new ad while the network stays, so the share is counted over the
      // network's requests and not for each ad.
      BannerAd ad(w.network, c.placement, BannerSize::Height50);
      std::string error;
      ad.onFailed = [&](const std::string& e) { error = e; };
      ad.load();
      w.world.runFrame();
      // The question mark stands for any other outcome, such as no answer or a different error, so
      // that it shows up in the compared string.
      outcome += ad.isLoaded() ? 'L' : (error == kits::ads::kNoFillError ? 'N' : '?');
    }
    EXPECT_EQ(outcome, c.expected) << "fill " << c.fill << " on " << c.placement;
  }
}

TEST(AdNetwork, FailsRequestsAsTheTestOrThePlacementSays) {
  AdsWorld w;
  std::vector<std::string> errors;
  // The ad lives only for this call. The frame has to run before it returns, or the ad would be
  // gone before its answer arrives and no line would be added.
  auto request = [&](std::string placement, AdKind kind) {
    std::unique_ptr<kits::ads::Ad> ad;
    if (kind == AdKind::RewardedVideo) {
      ad = std::make_unique<RewardedVideoAd>(w.network, placement, kits::ads::RewardData{"u", "c"});
    } else {
      ad = std::make_unique<InterstitialAd>(w.network, placement);
    }
    ad->onFailed = [&](const std::string& e) { errors.push_back(e); };
    ad->onLoaded = [&] { errors.push_back("loaded"); };
    ad->load();
    w.world.runFrame();
  };
  const std::string image(kits::ads::kTestImagePrefix);
  const std::string video(kits::ads::kTestVideoPrefix);

  // Each of the next two requests uses up one forced failure, whatever its placement, so the third
  // loads normally.
  w.network.failNext(2, "Network error");
  request("real", AdKind::Interstitial);
  request(image + "x", AdKind::Interstitial);  // forced failures beat test creatives
  request("real", AdKind::Interstitial);
  request("", AdKind::Interstitial);
  request(image, AdKind::Interstitial);  // a prefix without an id
  // The image prefix is accepted for an interstitial but is the wrong type for a rewarded video,
  // so this fails with the mismatch error while the video prefix loads.
  request(image + "x", AdKind::RewardedVideo);
  request(video + "x", AdKind::RewardedVideo);
  // Unlike failNext, this setting does not run out. It beats test creatives too: the same request
  // loaded just before.
  w.network.config().failure = "Server down";
  request(video + "x", AdKind::RewardedVideo);

  EXPECT_EQ(errors,
            (Lines{"Network error", "Network error", "loaded", std::string(kits::ads::kInvalidPlacementError),
                   std::string(kits::ads::kInvalidPlacementError),
                   std::string(kits::ads::kTestTypeMismatchError), "loaded", "Server down"}));
}

TEST(AdNetwork, ReadsItsSettingsAndFallsBackOnBadValues) {
  engine::World world;
  world.settings().set("ads.fill", "0.5");
  world.settings().set("ads.latency_frames", "7");
  world.settings().set("ads.failure", "Offline");
  world.settings().set("ads.server_check", "fail");
  // A word where a number belongs and a negative duration are both refused: the setting keeps its
  // default and the bad text goes to the log.
  world.settings().set("ads.latency_seconds", "soon");
  world.settings().set("ads.display_seconds", "-5");
  const kits::ads::NetworkConfig config = AdNetwork::of(world).config();
  EXPECT_FLOAT_EQ(config.fill, 0.5f);
  EXPECT_EQ(config.latencyFrames, 7);
  EXPECT_EQ(config.failure, "Offline");
  EXPECT_FALSE(config.serverCheckPasses);
  // Compared with a fresh NetworkConfig rather than with numbers, so the test still holds when a
  // default changes.
  EXPECT_FLOAT_EQ(config.latencySeconds, kits::ads::NetworkConfig{}.latencySeconds);
  EXPECT_FLOAT_EQ(config.displaySeconds, kits::ads::NetworkConfig{}.displaySeconds);
  EXPECT_TRUE(world.log().contains("ads.latency_seconds = \"soon\"", true));
  EXPECT_TRUE(world.log().contains("ads.display_seconds = \"-5\"", true));
}

TEST(AdNetwork, InterstitialShowsOnceAndClosesAfterItsDisplayTime) {
  AdsWorld w;
  w.network.config().displaySeconds = 1.0f;
  InterstitialAd ad(w.network, "real");
  int closed = 0;
  ad.onClosed = [&] { ++closed; };
  EXPECT_FALSE(ad.show()) << "nothing is loaded yet";
  ad.load();
  w.world.runFrame();
  ASSERT_TRUE(ad.show());
  EXPECT_EQ(w.network.showingFullScreen(), &ad);
  InterstitialAd other(w.network, "real");
  other.load();
  w.world.runFrame();
  EXPECT_FALSE(other.show()) << "one full-screen ad at a time";
  // The frame that loaded the other ad was the first after the show. With these 58 that makes 59,
  // and the next frame is the 60th, one second at 60 fps.
  w.world.runFrames(58);
  EXPECT_EQ(closed, 0);
  w.world.runFrame();  // one second after the show
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(w.network.showingFullScreen(), nullptr);
  EXPECT_EQ(ad.state(), AdState::Closed);
  EXPECT_FALSE(ad.show()) << "a closed interstitial is spent";
  // Refused shows are recorded like successful ones: ad 1 has three show lines but was on screen
  // only once, for the middle one. Its impression comes in the frame after the show, ahead of the
  // answer to ad 2.
  EXPECT_EQ(w.network.callLines(AdKind::Interstitial),
            (Lines{"interstitial#1 create real", "interstitial#1 show", "interstitial#1 load",
                   "interstitial#1 loaded", "interstitial#1 show", "interstitial#2 create real",
                   "interstitial#2 load", "interstitial#1 impression", "interstitial#2 loaded",
                   "interstitial#2 show", "interstitial#1 closed", "interstitial#1 show"}));
}

TEST(AdNetwork, RewardedVideoIsCheckedByTheServerBeforeItCloses) {
  // Both outcomes of the server check are run, since the close must follow either way and come
  // second.
  for (bool passes : {true, false}) {
    AdsWorld w;
    w.network.config().serverCheckPasses = passes;
    RewardedVideoAd ad(w.network, std::string(kits::ads::kTestVideoPrefix) + "v", {"USER_ID", "REWARD_ID"});
    Lines events;
    ad.onRewardSucceeded = [&] { events.push_back("ok"); };
    ad.onRewardFailed = [&] { events.push_back("failed"); };
    ad.onClosed = [&] { events.push_back("closed"); };
    ad.load();
    w.world.runFrame();
    ASSERT_TRUE(ad.show());
    w.world.runFrames(10);
    EXPECT_TRUE(events.empty()) << "held on screen until the user closes it";
    EXPECT_TRUE(w.network.click(AdKind::RewardedVideo));
    // A click counts only for a kind that is on screen, so the interstitial click is refused while
    // the video shows.
    EXPECT_FALSE(w.network.click(AdKind::Interstitial));
    ASSERT_TRUE(w.network.closeShowing());
    w.world.runFrame();
    EXPECT_EQ(events, (Lines{passes ? "ok" : "failed", "closed"}));
    // With the ad gone there is nothing left to close, and the call reports that by returning
    // false.
    EXPECT_FALSE(w.network.closeShowing());
  }
}

TEST(AdNetwork, BannerShowsWhereAskedAndCountsOneImpression) {
  AdsWorld w;
  BannerAd banner(w.network, "b", BannerSize::Height50);
  int impressions = 0;
  int clicks = 0;
  banner.onImpression = [&] { ++impressions; };
  banner.onClick = [&] { ++clicks; };
  EXPECT_FALSE(banner.show(AdPosition::Bottom));
  EXPECT_FALSE(w.network.click(AdKind::Banner));
  banner.load();
  w.world.runFrame();
  ASSERT_TRUE(banner.show(AdPosition::Bottom));
  // Showing a visible banner again succeeds and moves it to the new position, but it does not
  // count as a second impression.
  EXPECT_TRUE(banner.show(AdPosition::Top));
  EXPECT_TRUE(w.network.click(AdKind::Banner));
  w.world.runFrame();
  EXPECT_EQ(w.network.visibleBanner(), &banner);
  EXPECT_EQ(banner.position(), AdPosition::Top);
  EXPECT_EQ(impressions, 1);
  EXPECT_EQ(clicks, 1);
  banner.dispose();
  // Disposing has to clear both the visible slot and the list of live ads, or the network would
  // keep pointing at an ad that is finished.
  EXPECT_EQ(w.network.visibleBanner(), nullptr);
  EXPECT_EQ(w.network.liveAds(AdKind::Banner), 0);
}

TEST(AdNetwork, DisposedReloadedOrOrphanedAdsRaiseNothingStale) {
  AdsWorld w;
  // 0.1 s is 6 frames, so the requests below are still waiting when their ads are disposed,
  // reloaded or lose their owner.
  w.network.config().latencySeconds = 0.1f;
  int loaded = 0;

  InterstitialAd disposed(w.network, "real");
  disposed.onLoaded = [&] { ++loaded; };
  disposed.load();
  disposed.dispose();

  InterstitialAd reloaded(w.network, "real");
  reloaded.onLoaded = [&] { ++loaded; };
  reloaded.load();
  w.world.runFrames(3);
  // Called 3 frames into the wait. The first answer would be due 3 frames later and must be
  // dropped, so that onLoaded runs once for two loads.
  reloaded.load();  // the first answer is stale now

  engine::GameObject& owner = w.world.createObject("Ads");
  InterstitialAd orphan(w.network, "real");
  orphan.onLoaded = [&] { ++loaded; };
  // Ties the ad to the game object, so destroying the object ends the ad's request even though the
  // ad variable itself is still in scope.
  orphan.registerTo(owner);
  orphan.load();
  w.world.destroy(owner);

  w.world.runFrames(30);
  EXPECT_EQ(loaded, 1) << "only the second request of the reloaded ad";
  // Stale answers must also leave the queue and not merely go unheard, otherwise they would pile
  // up.
  EXPECT_EQ(w.network.pendingEvents(), 0u);
}

TEST(AdNetwork, HandlerMayDestroyTheAdThatRaisedIt) {
  AdsWorld w;
  auto ad = std::make_unique<InterstitialAd>(w.network, "real");
  bool replaced = false;
  ad->onLoaded = [&] {
    // The new ad is built before the assignment destroys the old one, so the log below has the
    // creation of ad 2 ahead of the disposal of ad 1.
    ad = std::make_unique<InterstitialAd>(w.network, "real");  // destroys the raising ad
    replaced = true;
  };
  ad->load();
  w.world.runFrame();
  EXPECT_TRUE(replaced);
  // Only the replacement is left. It was never asked to load, which is why the log holds no load
  // line for it.
  EXPECT_EQ(w.network.liveAds(AdKind::Interstitial), 1);
  EXPECT_EQ(w.network.callLines(),
            (Lines{"interstitial#1 create real", "interstitial#1 load", "interstitial#1 loaded",
                   "interstitial#2 create real", "interstitial#1 dispose"}));
}

}  // namespace

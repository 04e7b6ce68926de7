// The advertising facade against the SDK stand-in: which SDK calls each operation and each SDK
// event leads to, in order, and the persistence rule.
#include "services/ads_facade.hpp"

#include <gtest/gtest.h>

#include "engine/world.hpp"
#include "kits/ads/ad_network.hpp"
#include "services/call_ads.hpp"

namespace {

using kits::ads::AdKind;
using kits::ads::AdNetwork;
using services::AdsFacade;
using Lines = std::vector<std::string>;

// Ad unit ids that the "Menu" scene copies into the facade, one per kind of ad. An empty id means
// the kind is not requested at all. The cases below fill this aggregate by position, so the order
// banner, interstitial, video, test must stay.
struct Placements {
  std::string banner = "b";
  std::string interstitial = "i";
  std::string video = "v";
  // When set, the id reaches the SDK with a format prefix: "b" becomes "IMG_16_9_APP_INSTALL#b",
  // and the video gets a prefix of its own. An empty id stays unrequested even then.
  bool test = false;
};

// A "Menu" scene holding the facade; the network answers at the end of the requesting frame and
// full-screen ads stay up until the test closes them.
class AdsFacadeTest : public ::testing::Test {
 protected:
  // The scene's function reads `placements` when the scene is loaded, not when it is registered
  // here, so a test can still change the placements or the network's config before it calls
  // start(). The function runs again on each load and then builds another facade.
  void SetUp() override {
    network.config().latencySeconds = 0;
    network.config().displaySeconds = -1;
    world.sceneRegistry().add("Menu", [this](engine::World& w) {
      auto& facade = w.createObject("Ads").addComponent<AdsFacade>();
      facade.Bannerid = placements.banner;
      facade.Interstitialid = placements.interstitial;
      facade.Rewardvideoid = placements.video;
      facade.istest_ad = placements.test;
    });
  }

  // Loads the menu and runs its first two frames (every kind requested and answered, the banner
  // shown and counted); the record starts empty after that.
  AdsFacade& start() {
    world.loadSceneNow("Menu");
    world.runFrames(2);
    EXPECT_TRUE(world.instance<AdsFacade>());
    // Clearing drops the recorded lines but not the numbering. The three kinds share one counter,
    // and the first frame used 1 to 3, so the next ad made after start() is #4 whatever its kind.
    network.clearCalls();
    return *world.instance<AdsFacade>();
  }
  // Reads and empties the record in one go, so each expectation covers just the calls made since
  // the last one.
  Lines takeCalls() {
    Lines lines = network.callLines();
    network.clearCalls();
    return lines;
  }

  engine::World world;
  // Bound from `world`, so it must be declared after it: members are initialised in the order they
  // are declared.
  AdNetwork& network = AdNetwork::of(world);
  Placements placements;
};

TEST_F(AdsFacadeTest, FirstFrameRequestsEachKindWithAPlacement) {
  struct Case {
    Placements placements;
    Lines creates;
  };
  const Case cases[] = {
      {{"b", "i", "v", false}, {"banner#1 create b", "interstitial#2 create i", "rewarded#3 create v"}},
      {{"b", "i", "v", true},
       {"banner#1 create IMG_16_9_APP_INSTALL#b", "interstitial#2 create IMG_16_9_APP_INSTALL#i",
        "rewarded#3 create VID_HD_16_9_15S_APP_INSTALL#v"}},
      {{"", "i", "", false}, {"interstitial#1 create i"}},
      {{"", "", "", true}, {}},
  };
  for (const Case& c : cases) {
    // A world of its own for each case restarts the ad numbers at 1, which is why the lone
    // interstitial of the third case is #1 and not #2.
    engine::World w;
    AdNetwork& net = AdNetwork::of(w);
    auto& facade = w.createObject("Ads").addComponent<AdsFacade>();
    // The ids are set after the component is added. That works because the facade sends nothing
    // before its first frame, which the zero count below checks.
    facade.Bannerid = c.placements.banner;
    facade.Interstitialid = c.placements.interstitial;
    facade.Rewardvideoid = c.placements.video;
    facade.istest_ad = c.placements.test;
    EXPECT_EQ(net.requestsSent(), 0) << "nothing before the first frame";
    w.runFrame();
    Lines creates;
    // The fixture's zero latency does not apply to this network, so just the create lines are
    // compared; whether an answer has already come does not matter.
    for (const std::string& line : net.callLines())
      if (line.find(" create ") != std::string::npos) creates.push_back(line);
    EXPECT_EQ(creates, c.creates);
    EXPECT_EQ(net.requestsSent(), static_cast<int>(c.creates.size()));
  }
}

TEST_F(AdsFacadeTest, RequestsAreRegisteredToTheFacadeAndRewardedOnesCarryTheRewardData) {
  world.loadSceneNow("Menu");
  world.runFrame();
  // Filtering by kind leaves the shared numbers as they are, hence #3. The facade must register
  // before it loads, or the order here differs.
  EXPECT_EQ(network.callLines(AdKind::RewardedVideo),
            (Lines{"rewarded#3 create v", "rewarded#3 register", "rewarded#3 load", "rewarded#3 loaded"}));
  ASSERT_NE(world.instance<AdsFacade>()->rewardedVideo(), nullptr);
  EXPECT_EQ(world.instance<AdsFacade>()->rewardedVideo()->reward().userId, "USER_ID");
  EXPECT_EQ(world.instance<AdsFacade>()->rewardedVideo()->reward().currency, "REWARD_ID");
}

TEST_F(AdsFacadeTest, LoadedBannerIsShownAtTheBottomAndReplacedOrHiddenOnRequest) {
  world.loadSceneNow("Menu");
  world.runFrame();
  EXPECT_EQ(network.callLines(AdKind::Banner),
            (Lines{"banner#1 create b", "banner#1 register", "banner#1 load", "banner#1 loaded",
                   "banner#1 show bottom"}));
  network.clearCalls();
  world.runFrame();
  // The banner was shown in the frame that loaded it; its impression is reported one frame later.
  EXPECT_EQ(takeCalls(), (Lines{"banner#1 impression"}));
  EXPECT_TRUE(world.log().contains("Banner ad logged impression"));
  ASSERT_TRUE(network.click(AdKind::Banner));
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"banner#1 click"}));
  EXPECT_TRUE(world.log().contains("Banner ad clicked"));

  AdsFacade& facade = *world.instance<AdsFacade>();
  facade.Show_Banner_ADS();
  // The old banner is disposed before the new one is created, so nothing is visible until #4 has
  // loaded and is shown in the next frame.
  EXPECT_EQ(takeCalls(),
            (Lines{"banner#1 dispose", "banner#4 create b", "banner#4 register", "banner#4 load"}));
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"banner#4 loaded", "banner#4 show bottom"}));
  EXPECT_EQ(network.visibleBanner(), facade.banner());

  // Hiding disposes the banner instead of keeping it for later, so showing one again takes a new
  // request. The second call must add no second dispose line.
  facade.HideBanner_ADS();
  facade.HideBanner_ADS();  // nothing left to hide
  EXPECT_EQ(takeCalls(), (Lines{"banner#4 dispose"}));
  EXPECT_EQ(network.visibleBanner(), nullptr);
}

TEST_F(AdsFacadeTest, ShownInterstitialIsReplacedAtOnceAndDisposedWhenClosed) {
  AdsFacade& facade = start();
  EXPECT_TRUE(facade.isInterstitialLoaded);
  facade.ShowInterstitial();
  EXPECT_FALSE(facade.isInterstitialLoaded);
  // Showing #2 requests its replacement within the same call, so the flag drops until #4 answers.
  // The shown ad is not disposed here: it stays alive beside #4 until the user closes it.
  EXPECT_EQ(takeCalls(), (Lines{"interstitial#2 show", "interstitial#4 create i", "interstitial#4 register",
                                "interstitial#4 load"}));
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"interstitial#2 impression", "interstitial#4 loaded"}));
  EXPECT_TRUE(facade.isInterstitialLoaded);

  ASSERT_TRUE(network.closeShowing());
  world.runFrame();
  // The next one is already loaded: the close disposes the shown one and asks for nothing more.
  EXPECT_EQ(takeCalls(), (Lines{"interstitial#2 closed", "interstitial#2 dispose"}));
  EXPECT_TRUE(world.log().contains("Interstitial ad closed"));
  EXPECT_TRUE(facade.isInterstitialLoaded);
  EXPECT_EQ(network.liveAds(AdKind::Interstitial), 1);
}

TEST_F(AdsFacadeTest, ClosedInterstitialRequestsAnewWhenTheNextOneFailed) {
  AdsFacade& facade = start();
  // Set after start(), so the failure falls on #4, the replacement that ShowInterstitial requests,
  // and not on the ad about to be shown.
  network.failNext(1, "Network error");
  facade.ShowInterstitial();
  world.runFrame();
  EXPECT_TRUE(world.log().contains("Interstitial ad failed to load with error: Network error"));
  EXPECT_FALSE(facade.isInterstitialLoaded);
  network.clearCalls();
  ASSERT_TRUE(network.closeShowing());
  world.runFrame();
  // With no loaded ad waiting, the close does more than dispose the shown #2: it also drops the
  // failed #4 and requests #5. Compare the test above, where a loaded #4 makes the close stop
  // after its own dispose.
  EXPECT_EQ(takeCalls(),
            (Lines{"interstitial#2 closed", "interstitial#2 dispose", "interstitial#4 dispose",
                   "interstitial#5 create i", "interstitial#5 register", "interstitial#5 load"}));
}

TEST_F(AdsFacadeTest, InterstitialThatIsNotLoadedIsOnlyRequested) {
  // Must come before start(): the first request is then still unanswered after the two frames.
  // ShowInterstitial drops the pending #2 and asks again as #4, without any show line.
  network.config().latencySeconds = 1.0f;
  AdsFacade& facade = start();
  EXPECT_FALSE(facade.isInterstitialLoaded);
  facade.ShowInterstitial();
  EXPECT_EQ(takeCalls(), (Lines{"interstitial#2 dispose", "interstitial#4 create i",
                                "interstitial#4 register", "interstitial#4 load"}));
  EXPECT_EQ(network.showingFullScreen(), nullptr);
}

TEST_F(AdsFacadeTest, RewardedVideoIsShownReplacedCheckedAndDisposedWithoutANewRequest) {
  AdsFacade& facade = start();
  EXPECT_TRUE(facade.isRewardvideoLoaded);
  facade.ShowRewardedVideo();
  EXPECT_FALSE(facade.isRewardvideoLoaded);
  // Same pattern as the interstitial: show first, then request the replacement at once, with the
  // flag false until it has loaded.
  EXPECT_EQ(takeCalls(),
            (Lines{"rewarded#3 show", "rewarded#4 create v", "rewarded#4 register", "rewarded#4 load"}));
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"rewarded#3 impression", "rewarded#4 loaded"}));
  EXPECT_TRUE(world.log().contains("Rewarded video ad logged impression"));

  // Makes the reward check fail for the coming close. The reward result is reported before the
  // close, and the ad is disposed last.
  network.config().serverCheckPasses = false;
  ASSERT_TRUE(network.closeShowing());
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"rewarded#3 reward failed", "rewarded#3 closed", "rewarded#3 dispose"}));
  EXPECT_TRUE(world.log().contains("Rewarded video ad not validated, or no response from server"));
  EXPECT_TRUE(world.log().contains("Rewarded video ad closed"));
  EXPECT_TRUE(facade.isRewardvideoLoaded) << "the replacement is untouched";

  // Second round: this shows #4, loaded above, and requests #5, which the next frame loads.
  // Clearing the record then leaves just the lines that follow from closing #4.
  facade.ShowRewardedVideo();
  world.runFrame();
  network.clearCalls();
  // Closed twice before a frame runs, first with the check failing and then with it passing. One
  // reward line must come out, and it must be the passing one.
  network.closeShowing();
  network.config().serverCheckPasses = true;
  network.closeShowing();  // the user's close is checked with the network's answer of that moment
  world.runFrame();
  EXPECT_EQ(takeCalls(), (Lines{"rewarded#4 reward ok", "rewarded#4 closed", "rewarded#4 dispose"}));
  EXPECT_TRUE(world.log().contains("Rewarded video ad validated by server"));
}

TEST_F(AdsFacadeTest, RewardedVideoThatIsNotLoadedIsOnlyRequested) {
  placements.video = "v";
  // No request is filled, including those of the first frame, so #3 has already failed when
  // ShowRewardedVideo is called. The failed ad is disposed and #4 requested, with nothing shown.
  network.config().fill = 0;
  AdsFacade& facade = start();
  EXPECT_TRUE(world.log().contains("Rewarded video ad failed to load with error: No fill"));
  facade.ShowRewardedVideo();
  EXPECT_EQ(takeCalls(),
            (Lines{"rewarded#3 dispose", "rewarded#4 create v", "rewarded#4 register", "rewarded#4 load"}));
}

TEST_F(AdsFacadeTest, FullScreenAdRefusedWhileAnotherShowsIsKeptForLater) {
  AdsFacade& facade = start();
  facade.ShowInterstitial();
  network.clearCalls();
  facade.ShowRewardedVideo();
  // The show is recorded although interstitial #2 holds the screen. What tells the refusal is the
  // missing create line: a replacement is requested only when the show succeeds, so #3 stays
  // loaded and usable.
  EXPECT_EQ(takeCalls(), (Lines{"rewarded#3 show"}));
  EXPECT_TRUE(facade.isRewardvideoLoaded);
}

TEST_F(AdsFacadeTest, KeepsTheFirstCopyAcrossLoadsAndLaterCopiesTouchNoAd) {
  AdsFacade& first = start();
  // This load builds a second facade. `first` may still be used afterwards because the original
  // outlives the load, while the copy is gone within the two frames and has created no ad.
  world.loadSceneNow("Menu");
  world.runFrames(2);
  EXPECT_EQ(world.instance<AdsFacade>(), &first);
  EXPECT_EQ(world.findObjectsOfType<AdsFacade>().size(), 1u);
  for (const std::string& line : network.callLines())
    EXPECT_EQ(line.find("create"), std::string::npos) << line;
}

TEST_F(AdsFacadeTest, DestroyingTheFacadeDisposesItsInterstitial) {
  AdsFacade& facade = start();
  world.destroy(facade.gameObject());
  world.runFrame();
  const Lines lines = network.callLines(AdKind::Interstitial);
  EXPECT_EQ(lines, (Lines{"interstitial#2 dispose"}));
  EXPECT_FALSE(world.instance<AdsFacade>());
  // The record above is filtered to interstitials; this sum checks that the banner and the
  // rewarded video do not outlive the facade either.
  EXPECT_EQ(network.liveAds(AdKind::Banner) + network.liveAds(AdKind::Interstitial) +
                network.liveAds(AdKind::RewardedVideo),
            0);
}

TEST_F(AdsFacadeTest, OperationsAreCallableByName) {
  AdsFacade& facade = start();
  for (const char* name : {"ShowInterstitial", "Show_Banner_ADS", "HideBanner_ADS", "ShowRewardedVideo",
                           "LoadInterstitial", "LoadBanner", "LoadRewardedVideo"})
    EXPECT_TRUE(facade.call(name)) << name;
  // HideBanner_ADS leaves no banner and LoadBanner, called after it, makes one, so exactly one is
  // live. Changing the order of the names changes this count.
  EXPECT_EQ(network.liveAds(AdKind::Banner), 1) << "LoadBanner came last";
}

TEST_F(AdsFacadeTest, CallAdsHidesTheBannerAtStartAndRoutesItsButtons) {
  start();
  world.runFrame();
  ASSERT_NE(network.visibleBanner(), nullptr);
  auto& buttons = world.createObject("Buttons").addComponent<services::Call_Ads>();
  world.runFrame();
  EXPECT_EQ(network.visibleBanner(), nullptr) << "hidden when its scene starts";
  network.clearCalls();
  buttons.ShowBanner();
  buttons.ShowInterstitial();
  buttons.ShowRewardedVideo();
  buttons.HideBanner();
  // The banner hidden at start is gone, so showing makes #4, and hiding disposes it while it is
  // still loading. The interstitial shows #2 and requests #5. The rewarded video is refused
  // because #2 is on screen, so it gets a show line and no replacement.
  EXPECT_EQ(takeCalls(), (Lines{"banner#4 create b", "banner#4 register", "banner#4 load",
                                "interstitial#2 show", "interstitial#5 create i", "interstitial#5 register",
                                "interstitial#5 load", "rewarded#3 show", "banner#4 dispose"}));
}

// The buttons can sit in a scene that has no facade. Each call must still find its method, hence
// the true results, but must send no request.
TEST(CallAds, DoesNothingWithoutAFacade) {
  engine::World world;
  auto& buttons = world.createObject("Buttons").addComponent<services::Call_Ads>();
  world.runFrame();
  for (const char* name : {"ShowBanner", "HideBanner", "ShowInterstitial", "ShowRewardedVideo"})
    EXPECT_TRUE(buttons.call(name)) << name;
  EXPECT_EQ(AdNetwork::of(world).requestsSent(), 0);
}

}  // namespace

// The free-coin offer: the reward, the five-minute lock and its countdown over pauses, restarts
// and a clock set back, the label, and the rewarded video through the ads facade.
#include <gtest/gtest.h>

#include "../engine/temp_dir.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/wall_clock.hpp"
#include "kits/ads/ad_network.hpp"
#include "menu_world.hpp"
#include "missions/free_coins/counter.hpp"
#include "missions/free_coins/enable_time_lbl.hpp"
#include "missions/free_coins/exit_time.hpp"
#include "missions/free_coins/video_ads_call.hpp"
#include "services/ads_facade.hpp"

namespace {

using missions::Counter;
using missions_test::freezeClock;

// The persistent "SOUND" object with the countdown, and the free-coin buttons with their label.
struct FreeCoins {
  // Builds the scene by hand instead of loading the menu. The clock is frozen before the Counter
  // is added, so time away changes by exactly what a test advances. The closing frame lets the
  // components settle, so a test begins with the offer in its resting state.
  explicit FreeCoins(engine::WorldOptions options = {}) : world(std::move(options)) {
    freezeClock(world);
    auto& sound = world.createObject("SOUND");
    counter = &sound.addComponent<Counter>();
    world.keepAcrossScenes(sound);
    auto& buttons = world.createObject("FreeCoins");
    call = &buttons.addComponent<missions::Video_ADS_Call>();
    call->FreeCoin_BT = engine::Ref(&world.createObject("FreeCoin_BT").addComponent<engine::Button>());
    call->FreeCoin_BT2 = engine::Ref(&world.createObject("FreeCoin_BT2").addComponent<engine::Button>());
    auto& label = world.createObject("Label");
    text = &label.addComponent<engine::Text>();
    label.addComponent<missions::Enable_Time_Lbl>();
    world.runFrame();
  }
  // The lock is read from the stored preferences, not from the Counter, so the checks see what a
  // restarted game would find. It holds the seconds left, and 0 means the offer is open.
  float lock() { return world.prefs().getFloat("FREECOIN_ENABLE_TIME"); }
  int gold() { return world.prefs().getInt("CURRENT_GOLD"); }
  // The player asks for a video and the video reports being watched to the end.
  void watchVideo() {
    // The request must come before the report: a report that finds no request is dropped without
    // pay. The reward is handed out in the frame that follows, so the coins can be checked as soon
    // as this returns.
    call->Video_To_FreeCoin();
    world.prefs().setFloat("VIDEO_COMPLETE_CHECK", 1);
    world.runFrame();
  }
  // Leaving stores the time, the clock moves while no frame runs, and the frame after the return
  // charges the difference. The running countdown therefore takes no part in the loss.
  void away(double seconds) {
    world.setPaused(true);
    world.global<engine::WallClock>().advance(seconds);
    world.setPaused(false);
    world.runFrame();
  }

  // The world owns the objects behind the three raw pointers below, so they are valid only as long
  // as this fixture lives. It is also the first member because the constructor body fills the
  // others from it.
  engine::World world;
  Counter* counter = nullptr;
  missions::Video_ADS_Call* call = nullptr;
  engine::Text* text = nullptr;
};

TEST(FreeCoins, FirstStartOpensTheOffer) {
  FreeCoins f;
  EXPECT_EQ(f.world.prefs().getInt("One_Time_SET"), 1);
  EXPECT_EQ(f.world.prefs().getInt("FOUCUS_SSS"), 0);
  EXPECT_FLOAT_EQ(f.lock(), 0);
  EXPECT_EQ(f.text->text, "");
  EXPECT_TRUE(f.call->FreeCoin_BT->interactable);
  EXPECT_TRUE(f.call->FreeCoin_BT2->interactable);
}

TEST(FreeCoins, AWatchedVideoPaysAndLocksForFiveMinutes) {
  FreeCoins f;
  f.watchVideo();
  EXPECT_EQ(f.gold(), 500);
  EXPECT_FLOAT_EQ(f.lock(), 300);
  // Both flags are back at 0 after the payment, so the next frame cannot pay for the same video
  // again.
  EXPECT_FLOAT_EQ(f.world.prefs().getFloat("WATCH_VIDEO_CALL"), 0);
  EXPECT_FLOAT_EQ(f.world.prefs().getFloat("VIDEO_COMPLETE_CHECK"), 0);
  // The lock was written in the previous frame. One more frame gives the label and the buttons the
  // chance to read it.
  f.world.runFrame();
  EXPECT_EQ(f.text->text, "05:00");
  EXPECT_FALSE(f.call->FreeCoin_BT->interactable);
  EXPECT_FALSE(f.call->FreeCoin_BT2->interactable);
  // 241 whole seconds leave 300 - 241 = 59. The extra 0.05 s carries the run safely past the 241st
  // step without reaching the 242nd.
  f.world.runSeconds(241.05f);
  EXPECT_FLOAT_EQ(f.lock(), 59);
  EXPECT_EQ(f.text->text, "00:59");
  f.world.runSeconds(59.1f);
  EXPECT_FLOAT_EQ(f.lock(), 0);
  f.world.runFrame();
  EXPECT_EQ(f.text->text, "");
  EXPECT_TRUE(f.call->FreeCoin_BT->interactable);
  // It stays open: the countdown has ended.
  f.world.runSeconds(5);
  EXPECT_FLOAT_EQ(f.lock(), 0);
}

TEST(FreeCoins, OnlyARequestedVideoPaysAndOnlyOnce) {
  FreeCoins f;
  f.world.prefs().setFloat("VIDEO_COMPLETE_CHECK", 1);  // no request
  f.world.runFrame();
  EXPECT_EQ(f.gold(), 0);
  // The stray report is cleared as well as ignored. If it stayed set, the next request would be
  // paid before its video had been watched.
  EXPECT_FLOAT_EQ(f.world.prefs().getFloat("VIDEO_COMPLETE_CHECK"), 0);
  f.watchVideo();
  f.world.prefs().setFloat("VIDEO_COMPLETE_CHECK", 1);  // a second report of the same request
  f.world.runFrame();
  EXPECT_EQ(f.gold(), 500);
}

// Starts the lock twice, 2 s apart. After 10 more seconds a single countdown gives 300 - 10 = 290,
// while two running side by side would take off about twice as much.
TEST(FreeCoins, OneCountdownRunsAtATime) {
  FreeCoins f;
  f.counter->FreeCoin_Disable();
  f.world.runSeconds(2.05f);
  f.counter->FreeCoin_Disable();  // restarts the lock, not a second countdown
  f.world.runSeconds(10.05f);
  EXPECT_FLOAT_EQ(f.lock(), 290);
}

TEST(FreeCoins, WithoutTheSoundObjectThePayIsMadeButNothingLocks) {
  engine::World world;
  auto& call = world.createObject("FreeCoins").addComponent<missions::Video_ADS_Call>();
  world.runFrame();
  call.Video_To_FreeCoin();
  world.prefs().setFloat("VIDEO_COMPLETE_CHECK", 1);
  world.runFrame();
  EXPECT_EQ(world.prefs().getInt("CURRENT_GOLD"), 500);
  EXPECT_FLOAT_EQ(world.prefs().getFloat("FREECOIN_ENABLE_TIME"), 0);
}

// Charges the time away to what is left, in whole seconds: 120.9 s costs 120 and leaves 80. A
// longer absence than the lock stops at 0, and a clock set back by an hour charges nothing instead
// of lengthening the lock.
TEST(FreeCoins, TimeAwayIsChargedAgainstTheLockAsItStands) {
  struct Case {
    double awaySeconds;
    float expected;
  };
  // 200 s left when leaving (100 s after the lock began).
  for (const Case& c :
       {Case{120, 80}, Case{120.9, 80}, Case{600, 0}, Case{200, 0}, Case{-3600, 200}, Case{0, 200}}) {
    FreeCoins f;
    f.watchVideo();
    f.world.runSeconds(100.01f);
    ASSERT_FLOAT_EQ(f.lock(), 200);
    f.away(c.awaySeconds);
    EXPECT_FLOAT_EQ(f.lock(), c.expected) << c.awaySeconds;
    EXPECT_EQ(f.world.prefs().getInt("FOUCUS_SSS"), 0);
    // The counter's own figure must agree with the stored one. The clamp accepts a figure that has
    // gone below zero when the absence outlasted the lock.
    EXPECT_FLOAT_EQ(std::max(0.0f, f.counter->timeLeft_Tap10X()), c.expected) << c.awaySeconds;
    // It counts on, one second a second.
    f.world.runSeconds(10);
    EXPECT_FLOAT_EQ(f.lock(), std::max(0.0f, c.expected - 10)) << c.awaySeconds;
  }
}

// Two reports of leaving, 30 s apart, are followed by one return. The first stored time stands, so
// the charge is 60 s and 300 becomes 240; had the second report replaced it, 270 would be left.
TEST(FreeCoins, OnlyTheFirstReportOfLeavingStoresTheTime) {
  FreeCoins f;
  f.watchVideo();
  f.world.setPaused(true);
  const std::string left = f.world.prefs().getString("EXIT_TIME");
  f.world.global<engine::WallClock>().advance(30);
  f.world.setPaused(true);  // a second report before the return
  EXPECT_EQ(f.world.prefs().getString("EXIT_TIME"), left);
  f.world.global<engine::WallClock>().advance(30);
  f.world.setPaused(false);
  f.world.runFrame();
  EXPECT_FLOAT_EQ(f.lock(), 240);
  EXPECT_TRUE(f.world.log().contains("Sec Diff : 60"));
  EXPECT_TRUE(f.world.log().contains("Min Diff : 1"));
}

TEST(FreeCoins, AnUnreadableExitTimeMeansNoTimeAway) {
  FreeCoins f;
  f.watchVideo();
  // Sets the away flag and a broken time by hand. The full 300 s must stay, and the flag must
  // still be cleared so that the bad text is not tried again.
  f.world.prefs().setInt("FOUCUS_SSS", 1);
  f.world.prefs().setString("EXIT_TIME", "12ab");
  f.world.runFrame();
  EXPECT_FLOAT_EQ(f.lock(), 300);
  EXPECT_EQ(f.world.prefs().getInt("FOUCUS_SSS"), 0);
}

// Three worlds run one after another on the same directory, which carries the preferences from one
// to the next. The lock goes 300, 200, then 80 after 120 s closed, 75 after five seconds of play,
// and 72 at the end.
TEST(FreeCoins, ALockSurvivesARestartAndIsChargedWithTheTimeClosed) {
  testing_support::TempDir dir;
  engine::WallClock::TimePoint closedAt;
  {
    FreeCoins f(missions_test::optionsIn(dir.path()));
    f.watchVideo();
    f.world.runSeconds(100.01f);
    // Taken before the shutdown, because the clock belongs to the world that is about to end.
    closedAt = f.world.global<engine::WallClock>().now();
    f.world.shutdown();  // the app is closed
  }
  {
    // Reopened 120 s later: 80 s left, counting down from the start.
    engine::World world(missions_test::optionsIn(dir.path()));
    // The clock has to be moved before the Counter is added, since the Counter works out the time
    // closed when it starts.
    world.global<engine::WallClock>().freeze(closedAt + std::chrono::seconds(120));
    world.createObject("SOUND").addComponent<Counter>();
    world.runFrame();
    EXPECT_FLOAT_EQ(world.prefs().getFloat("FREECOIN_ENABLE_TIME"), 80);
    world.runSeconds(5.01f);
    EXPECT_FLOAT_EQ(world.prefs().getFloat("FREECOIN_ENABLE_TIME"), 75);
    world.shutdown();
  }
  {
    // A lock found at start counts down even with no time away to charge.
    engine::World world(missions_test::optionsIn(dir.path()));
    // Clears the away flag ahead of the Counter's start, so the stored exit time is not charged
    // and the countdown alone takes 75 to 72.
    world.prefs().setInt("FOUCUS_SSS", 0);
    world.createObject("SOUND").addComponent<Counter>();
    world.runSeconds(3.01f);
    EXPECT_FLOAT_EQ(world.prefs().getFloat("FREECOIN_ENABLE_TIME"), 72);
  }
}

TEST(ExitTime, RoundTripsAndRefusesGarbage) {
  const auto at = engine::WallClock::TimePoint(std::chrono::seconds(1'700'000'000));
  const std::string text = missions::formatExitTime(at);
  // The date is written as a signed 64-bit decimal, so a set top bit makes the number negative and
  // gives the text its minus sign.
  EXPECT_EQ(text.front(), '-');  // the local-time mark is the top bit
  EXPECT_DOUBLE_EQ(missions::secondsSince(text, at + std::chrono::seconds(90)), 90);
  EXPECT_DOUBLE_EQ(missions::secondsSince(text, at - std::chrono::seconds(5)), -5);
  // A UTC-marked date reads too.
  const auto utc =
      static_cast<long long>((std::uint64_t{1} << 62) | static_cast<std::uint64_t>(engine::ticksOf(at)));
  // With bit 62 set and bit 63 clear the number is positive, so this text has no minus sign. The
  // marks must be stripped before subtracting, or the difference would be far from 1 s.
  EXPECT_DOUBLE_EQ(missions::secondsSince(std::to_string(utc), at + std::chrono::seconds(1)), 1);
  // Blanks, exponents and numbers too long for 64 bits are refused. "-1" is a well-formed integer
  // and is refused too, so being a number is not enough to count as a date.
  for (const char* bad : {"", "abc", "12 ", " 12", "-", "1e5", "99999999999999999999", "-1"})
    EXPECT_FALSE(missions::parseExitTime(bad).has_value()) << bad;
}

TEST(EnableTimeLbl, Format) {
  EXPECT_EQ(missions::Enable_Time_Lbl::format(300), "05:00");
  EXPECT_EQ(missions::Enable_Time_Lbl::format(59), "00:59");
  // The fraction is cut off, not rounded: 61.5 s reads as 61.
  EXPECT_EQ(missions::Enable_Time_Lbl::format(61.5f), "01:01");
  // Zero and below give an empty text, which is how the label disappears while the offer is open.
  EXPECT_EQ(missions::Enable_Time_Lbl::format(0), "");
  EXPECT_EQ(missions::Enable_Time_Lbl::format(-4), "");
}

// --- the rewarded video in the menu ------------------------------------------------------------------

TEST(FreeCoinVideo, AWatchedVideoPaysFiveHundredAndLocksTheOffer) {
  missions_test::MenuWorld m;
  m.openMenu();
  m.world.runFrames(2);  // the facade's video has loaded
  ASSERT_TRUE(m.click("FreeCoin_BT2"));
  m.world.runSeconds(2);
  // The menu world starts with 500 coins, so 1000 means exactly one reward of 500.
  EXPECT_EQ(m.gold(), 1000);
  // The lock is already one step down from 300, because the two seconds cover both the video and
  // the start of the countdown.
  EXPECT_FLOAT_EQ(m.prefs().getFloat("FREECOIN_ENABLE_TIME"), 299);
  EXPECT_FALSE(m.click("FreeCoin_BT2"));
  EXPECT_FALSE(m.click("FreeCoin_BT"));
  m.world.runFrame();
  EXPECT_EQ(m.world.findPath("#Enable_Time_Lbl")->getComponent<engine::Text>()->text, "04:59");
}

TEST(FreeCoinVideo, AFailedVideoPaysNothing) {
  missions_test::MenuWorld m;
  // The setting is made before the menu opens, so it is in force from the first video loaded. The
  // video still runs, but its reward is not confirmed.
  kits::ads::AdNetwork::of(m.world).config().serverCheckPasses = false;
  m.openMenu();
  m.menu().BT_Play_Click();
  m.world.runFrames(2);
  ASSERT_TRUE(m.click("FreeCoin_BT"));  // the garage's button, before the video has loaded is fine too
  m.world.runSeconds(2);
  EXPECT_EQ(m.gold(), 500);
  EXPECT_FLOAT_EQ(m.prefs().getFloat("FREECOIN_ENABLE_TIME"), 0);
  // The offer was not locked by the failure, so the button takes another click.
  EXPECT_TRUE(m.click("FreeCoin_BT"));
}

TEST(FreeCoinVideo, TheGaragesButtonWaitsForTheVideoToLoad) {
  missions_test::MenuWorld m;
  // Pressed straight after opening, the button comes before the video is ready, which takes a
  // second here. The request has to be kept until then, and three seconds leave room for loading
  // and playing.
  kits::ads::AdNetwork::of(m.world).config().latencySeconds = 1;
  m.openMenu();
  m.garage().BT_FreeCoin();
  m.world.runSeconds(3);
  EXPECT_EQ(m.gold(), 1000);
  // A bound instead of an exact value, because the moment of payment depends on how long loading
  // and playing take.
  EXPECT_GT(m.prefs().getFloat("FREECOIN_ENABLE_TIME"), 290);
}

TEST(FreeCoinVideo, AnAdsFacadeWithoutARewardedPlacementIsGivenTheOffersOne) {
  missions_test::MenuWorld m;
  // Another game's facade came first and shows no rewarded videos.
  auto& other = m.world.createObject("OtherAds").addComponent<services::AdsFacade>();
  other.Bannerid = "banner";
  m.openMenu();
  ASSERT_EQ(m.world.instance<services::AdsFacade>(), &other);
  m.garage().BT_FreeCoin();
  m.world.runSeconds(3);
  EXPECT_EQ(other.Rewardvideoid, "missions_free_coins");
  EXPECT_EQ(m.gold(), 1000);
}

}  // namespace

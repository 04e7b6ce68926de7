/*
 * Checks that an exception thrown while using the ads facade ends up in the log, and that pausing
 * and resuming a race drive the ad network. The second test reads the network's recorded calls,
 * cleared before each step so that only that step's calls count.
 */
#include "car_race/race_control/race_adverts.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "career_race_fixture.hpp"
#include "kits/ads/ad_network.hpp"
#include "services/ads_facade.hpp"

namespace {

TEST(RaceAdverts, AFailureInsideTheFacadeIsLoggedAndGoesNoFurther) {
  engine::World world;
  world.createObject("Ads").addComponent<services::AdsFacade>();
  bool called = false;
  EXPECT_NO_THROW(car_race::callAdsFacade(world, "the interstitial", [&](services::AdsFacade&) {
    called = true;
    throw std::runtime_error("no network");
  }));
  EXPECT_TRUE(called);
  EXPECT_TRUE(world.log().contains("GameManagerPlayArea: the interstitial failed: no network", true));
}

TEST(RaceAdverts, PausingShowsAnInterstitialAndTheBannerResumingHidesIt) {
  car_race_test::CareerRace r;
  kits::ads::AdNetwork& network = kits::ads::AdNetwork::of(r.world);
  // Without latency the interstitial can finish loading before the pause that has to show it.
  network.config().latencySeconds = 0;
  engine::GameObject& ads = r.world.createObject("Ads");
  auto& facade = ads.addComponent<services::AdsFacade>();
  facade.Bannerid = "b";
  facade.Interstitialid = "i";
  r.save(r.record(0));
  r.open(0);
  ASSERT_TRUE(r.runUntil([&] { return r.race().raceStarted; }, 12));
  network.clearCalls();
  r.race().PauseRace();
  auto has = [&](const std::string& part) {
    for (const auto& line : network.callLines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  };
  // The loaded interstitial shows, then the banner is made again.
  EXPECT_TRUE(has(" show"));
  // Each word is searched over all the lines separately, so the two may match in different calls.
  EXPECT_TRUE(has("banner") && has(" load"));
  network.clearCalls();
  // PauseRace toggles, so this second call resumes; a single recorded call also rules out another
  // interstitial.
  r.race().PauseRace();
  const std::vector<std::string> resumed = network.callLines();
  ASSERT_EQ(resumed.size(), 1u);
  EXPECT_NE(resumed[0].find("banner"), std::string::npos);
  EXPECT_NE(resumed[0].find("dispose"), std::string::npos);
}

}  // namespace

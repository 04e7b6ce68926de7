// The scenario verbs for time away, and the wall clock under them.
#include "scenes/missions/missions_verbs.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/pref_store.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/wall_clock.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/counter.hpp"

namespace {

// The two moves add up to 90.5 - 30 = 60.5 seconds, so fractions count and the clock can go back.
// After the release real time flows again, so the reading is only bounded, with 1.5 s of slack for
// a slow machine.
TEST(WallClock, FreezesAdvancesAndReleases) {
  engine::WallClock clock;
  const auto at = engine::WallClock::TimePoint(std::chrono::seconds(1'000'000));
  clock.freeze(at);
  EXPECT_EQ(clock.now(), at);
  clock.advance(90.5);
  clock.advance(-30);
  EXPECT_EQ(clock.now(), at + std::chrono::milliseconds(60'500));
  clock.release();
  EXPECT_FALSE(clock.frozen());
  // Released, it runs on from the moved reading rather than jumping back to the system's.
  const auto later = clock.now();
  EXPECT_GE(later, at + std::chrono::milliseconds(60'500));
  EXPECT_LT(later, at + std::chrono::seconds(62));
  EXPECT_EQ(engine::ticksOf(engine::WallClock::TimePoint{}), engine::kUnixEpochTicks);
}

// The first frame runs before the pause. The clock then moves 30 - 5 = 25 seconds while the app is
// away, which takes the stored 100 down to 75. The clock must end up frozen, or real time could
// leak into that exact figure.
TEST(MissionsVerbs, PauseResumeAndTheClock) {
  engine::World world;
  world.createObject("SOUND").addComponent<missions::Counter>();
  world.prefs().setInt("One_Time_SET", 1);
  world.prefs().setFloat("FREECOIN_ENABLE_TIME", 100);
  std::ostringstream out;
  engine::scenario::Driver driver(world, out);
  scenes::missions::addMissionsVerbs(driver);
  const auto result = driver.runScript(
      "frames 1\n"
      "app pause\n"
      "clock advance 30\n"
      "clock advance -5\n"
      "app resume\n"
      "frames 1\n"
      "expect pref FREECOIN_ENABLE_TIME 75\n");
  EXPECT_TRUE(result) << result.message;
  EXPECT_TRUE(world.global<engine::WallClock>().frozen());

  // Covers an unknown word, a missing argument and an amount that is not a number.
  for (const char* bad : {"app sleep", "app", "clock advance", "clock back 5", "clock advance soon"})
    EXPECT_EQ(driver.run(bad).outcome, engine::scenario::Outcome::SyntaxError) << bad;
}

}  // namespace

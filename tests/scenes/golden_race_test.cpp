// The golden races: a seeded hover race of three formats (plain, knock-out, time limit), flown by
// the demo autopilot to its end, hashed over its final state (every ship's pose, the finish times,
// the place, the knock-outs, the frame count and the pickups banked). A change to any of these
// changes the hash, so a change in race results shows in review. The same for a seeded career
// race ("Level1" on the career autopilot), also run on two threads at once: worlds share nothing.
//
// When a change is meant to alter the races (tuning, a mended rule), run
//   build/app/tridrive sweep --scene NAME --races 1 --csv FILE
// for each scene below and copy the digest (last column) here, saying why in the commit.
#include <gtest/gtest.h>

#include <thread>

#include "scenes/career/career_race_run.hpp"
#include "scenes/space/sweep.hpp"

namespace {

using scenes::space::runSweepRace;
using scenes::space::SweepOutcome;

TEST(GoldenRace, SeededRacesEndInTheirStoredState) {
  struct Golden {
    const char* scene;
    std::uint64_t seed;
    int place;
    int eliminations;
    std::uint64_t digest;
  };
  const Golden golden[] = {
      {"Marcury", 1, 1, 0, 0x3d7cff05d603ae94ull},
      {"Venus1", 1, 2, 2, 0xcbc6f419b83885caull},
      {"Earth", 1, 2, 0, 0x19fb940037c303dfull},
  };
  for (const Golden& g : golden) {
    SCOPED_TRACE(g.scene);
    const auto race = runSweepRace(g.scene, g.seed, "Ship-1");
    EXPECT_EQ(race.outcome, SweepOutcome::Finished);
    EXPECT_EQ(race.place, g.place);
    EXPECT_EQ(race.eliminations, g.eliminations);
    EXPECT_EQ(race.digest, g.digest) << std::hex << "now 0x" << race.digest;
  }
}

TEST(GoldenRace, OneSeedReplaysIdentically) {
  const auto first = runSweepRace("Mars1", 9, "Ship-3");
  const auto again = runSweepRace("Mars1", 9, "Ship-3");
  EXPECT_EQ(again.digest, first.digest);
  EXPECT_EQ(again.aiTimes, first.aiTimes);
  EXPECT_NE(runSweepRace("Mars1", 10, "Ship-3").digest, first.digest);
}

TEST(GoldenRace, TheSeededCareerRaceEndsInItsStoredStateAlsoTwoAtOnce) {
  constexpr std::uint64_t kDigest = 0xf38de2daf4088602ull;
  const auto alone = scenes::career::runCareerRace("Level1", 1);
  EXPECT_TRUE(alone.finished);
  EXPECT_EQ(alone.digest, kDigest) << std::hex << "now 0x" << alone.digest;
  scenes::career::CareerRaceRun onThreads[2];
  std::thread first([&] { onThreads[0] = scenes::career::runCareerRace("Level1", 1); });
  std::thread second([&] { onThreads[1] = scenes::career::runCareerRace("Level1", 1); });
  first.join();
  second.join();
  for (const auto& run : onThreads) {
    EXPECT_EQ(run.digest, alone.digest);
    EXPECT_EQ(run.place, alone.place);
    EXPECT_EQ(run.opponentTimes, alone.opponentTimes);
  }
}

}  // namespace

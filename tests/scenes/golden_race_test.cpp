// The golden races: a seeded race of three formats (plain, knock-out, time limit), flown by the
// demo autopilot to its end, hashed over its final state (every ship's pose, the finish times,
// the place, the knock-outs, the frame count and the pickups banked). A change to any of these
// changes the hash, so a change in race results shows in review.
//
// When a change is meant to alter the races (tuning, a mended rule), run
//   build/app/tridrive sweep --scene NAME --races 1 --csv FILE
// for each scene below and copy the digest (last column) here, saying why in the commit.
#include <gtest/gtest.h>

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

}  // namespace

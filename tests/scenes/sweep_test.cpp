// The balance sweep: refused options, one table row per scene, and races that come out the same
// whatever the number of jobs or the sharding, so that shards' CSVs concatenate.
#include "scenes/space/sweep.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using scenes::space::runSweep;
using scenes::space::runSweepRace;
using scenes::space::SweepOptions;
using scenes::space::SweepOutcome;
using scenes::space::SweepRace;

// Returns the whole file as one string. A file that cannot be opened reads as empty, so the tests
// assert that the sweep returned 0 before they compare files.
std::string read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Drops everything through the first newline: "h\na\n" becomes "a\n". Without a newline, npos + 1
// wraps to 0 and the text comes back whole.
std::string withoutHeader(const std::string& csv) { return csv.substr(csv.find('\n') + 1); }

// Gives each test its own directory, named after the test so that two never share CSVs, and
// removes it afterwards.
struct Sweep : ::testing::Test {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("tridrive-sweep-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
       ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // Takes the options by value, so setting the CSV path leaves the caller's copy alone. It expects
  // an empty error stream, so it suits just sweeps that should succeed.
  int run(SweepOptions o, const std::string& csvName, std::string* table = nullptr) {
    o.csv = dir / csvName;
    std::ostringstream out, err;
    const int code = runSweep(o, out, err);
    if (table) *table = out.str();
    EXPECT_EQ(err.str(), "") << csvName;
    return code;
  }
};

TEST_F(Sweep, RefusesWhatItCannotRun) {
  struct Case {
    const char* what;
    SweepOptions options;
  };
  auto marcury = [](auto change) {
    SweepOptions o;
    o.scenes = {"Marcury"};
    change(o);
    return o;
  };
  const Case cases[] = {
      {"no scene", SweepOptions{}},
      {"not a race scene", marcury([](SweepOptions& o) { o.scenes = {"Hangar"}; })},
      {"no such ship", marcury([](SweepOptions& o) { o.ship = "Ship-9"; })},
      {"no races", marcury([](SweepOptions& o) { o.races = 0; })},
      {"no jobs", marcury([](SweepOptions& o) { o.jobs = 0; })},
      {"shard past the count", marcury([](SweepOptions& o) { o.shardIndex = 3, o.shardCount = 2; })},
      {"unwritable CSV", marcury([](SweepOptions& o) { o.csv = "/dev/null/rows.csv"; })},
      {"no such upgrade", marcury([](SweepOptions& o) { o.upgrades = {"wings=1"}; })},
      {"an upgrade past level 3", marcury([](SweepOptions& o) { o.upgrades = {"armor=4"}; })},
      {"an upgrade without a level", marcury([](SweepOptions& o) { o.upgrades = {"armor"}; })},
      {"no such difficulty", marcury([](SweepOptions& o) { o.difficulty = "Medium"; })},
  };

  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(runSweep(c.options, out, err), 2) << c.what;
    EXPECT_NE(err.str(), "") << c.what;
  }
}

TEST_F(Sweep, RacesComeOutTheSameWhateverTheJobsAndShards) {
  SweepOptions base;
  base.scenes = {"Marcury"};
  base.races = 4;
  base.firstSeed = 11;
  std::string table;
  ASSERT_EQ(run(base, "one.csv", &table), 0);
  EXPECT_NE(table.find("Marcury"), std::string::npos);
  EXPECT_NE(table.find("races/s"), std::string::npos);
  SweepOptions twoJobs = base;
  twoJobs.jobs = 2;
  ASSERT_EQ(run(twoJobs, "two.csv"), 0);
  // The files must match byte for byte, so rows may not be written in the order the threads happen
  // to finish.
  EXPECT_EQ(read(dir / "two.csv"), read(dir / "one.csv")) << "one world per thread, nothing shared";

  // Shards count from 1, so 1 and 2 of 2 cover the whole sweep.
  SweepOptions first = base, second = base;
  first.shardIndex = 1;
  first.shardCount = 2;
  second.shardIndex = 2;
  second.shardCount = 2;
  ASSERT_EQ(run(first, "shard1.csv"), 0);
  ASSERT_EQ(run(second, "shard2.csv"), 0);
  // Joined in shard order, the parts must equal the full run, so each shard holds a consecutive
  // block: dealing out rows alternately would give 1, 3, 2, 4.
  EXPECT_EQ(withoutHeader(read(dir / "shard1.csv")) + withoutHeader(read(dir / "shard2.csv")),
            withoutHeader(read(dir / "one.csv")));
  const std::string rows = withoutHeader(read(dir / "one.csv"));
  // Four newlines for four races means the last row ends in one too, which joining files relies
  // on.
  EXPECT_EQ(std::count(rows.begin(), rows.end(), '\n'), 4);
  EXPECT_EQ(rows.rfind("Marcury,11,Ship-1,finished,", 0), 0u) << rows;
}

// A career level swept at a difficulty other than its own: the opponents race at the one asked
// for (Level1's own is Easy), and the race is the same on a second run.
TEST(CareerSweep, RacesTheOpponentsAtTheDifficultyAsked) {
  const SweepRace own = runSweepRace("Level1", 3, "Ship-1");
  EXPECT_EQ(own.difficulty, "Easy");
  const SweepRace hard = runSweepRace("Level1", 3, "Ship-1", {}, "Hard");
  EXPECT_EQ(hard.difficulty, "Hard");
  EXPECT_NE(hard.digest, own.digest);
  EXPECT_EQ(runSweepRace("Level1", 3, "Ship-1", {}, "Hard").digest, hard.digest);
}

// The hangar's four race upgrades besides speed, at three steps each, against the stock ship
// on every race scene (one seed each): none makes a clean lap (the player's fastest) more than
// 5 % faster, and each shows where it acts: handling and acceleration on the lap, armor on the
// hull a hit takes, fire rate on the launches a lap.
TEST(UpgradeSweep, ThreeStepsOfAnyOneShowAndStayWithinFivePercent) {
  const char* scenes[] = {"Marcury", "Marcury1", "Venus", "Venus1",  "Earth",
                          "Earth1",  "Mars",     "Mars1", "Jupiter", "Jupiter1"};
  struct Totals {
    double laps = 0;
    long shots = 0, hits = 0, damage = 0;
  };
  auto sweep = [&](const std::vector<scenes::space::SweepUpgrade>& upgrades, std::vector<float>* best) {
    Totals t;
    for (const char* scene : scenes) {
      const SweepRace r = runSweepRace(scene, 1, "Ship-1", upgrades);
      EXPECT_EQ(r.outcome, SweepOutcome::Finished) << scene;
      if (best) best->push_back(r.bestLap);
      t.laps += r.bestLap;
      t.shots += r.shotsFired;
      t.hits += r.hitsTaken;
      t.damage += r.damageTaken;
    }
    return t;
  };
  std::vector<float> stockBest;
  const Totals stock = sweep({}, &stockBest);
  ASSERT_GT(stock.hits, 0) << "some scene must hit the player for armor to show";
  EXPECT_EQ(stock.damage, 5 * stock.hits);
  for (const char* stat : {"handling", "acceleration", "armor", "firemachinegun"}) {
    SCOPED_TRACE(stat);
    std::vector<float> best;
    const Totals up = sweep({{stat, 3}}, &best);
    for (std::size_t i = 0; i < best.size(); ++i)
      EXPECT_GE(best[i], 0.95f * stockBest[i]) << scenes[i] << ": more than 5 % faster";
    const std::string s = stat;
    if (s == "handling" || s == "acceleration") {
      EXPECT_LT(up.laps, stock.laps);
    } else if (s == "armor") {
      EXPECT_EQ(up.damage, 2 * up.hits);
    } else {
      EXPECT_GT(up.shots, stock.shots);
    }
  }
}

}  // namespace

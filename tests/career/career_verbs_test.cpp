// The career's scenario verbs on the save file.
#include "scenes/career/career_verbs.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "career/save/coin_cipher.hpp"
#include "engine/scenario/driver.hpp"
#include "engine/world.hpp"

namespace {

using engine::scenario::Outcome;

class CareerVerbs : public ::testing::Test {
 protected:
  // The coin key is prepared before any verb runs, because the record holds its coins encrypted
  // while the verbs read and set them as plain numbers.
  CareerVerbs() : driver(world, out) {
    EXPECT_EQ(career::prepareCoinKey(world.settings()), "");
    scenes::career::addCareerVerbs(driver);
  }
  Outcome run(const std::string& line) { return driver.run(line, 1).outcome; }

  // The world and the stream stay declared above the driver: members are built in declaration
  // order, and the driver's constructor takes both.
  engine::World world;
  std::ostringstream out;
  engine::scenario::Driver driver;
};

TEST_F(CareerVerbs, DefaultRecordReadBackByPath) {
  EXPECT_EQ(run("expect save Coins 950000"), Outcome::Failed);  // no file yet
  EXPECT_EQ(run("save default"), Outcome::Ok);
  EXPECT_EQ(run("expect save Coins 950000"), Outcome::Ok);
  EXPECT_EQ(run("expect save levels.levels[0] true"), Outcome::Ok);
  EXPECT_EQ(run("expect save levels.levels[1] false"), Outcome::Ok);
  EXPECT_EQ(run("expect save levels.win_Handling[0] 2.4"), Outcome::Ok);
  EXPECT_EQ(run("expect save spec[3].carName \"MONSTER CAMPER VAN\""), Outcome::Ok);
  // The default textureWin has 14 entries, so 13 is its last index. A well-formed path that finds
  // no value gives Failed, as a missing file does, and not SyntaxError.
  EXPECT_EQ(run("expect save levels.textureWin[14] 3"), Outcome::Failed);  // past its end
  EXPECT_EQ(run("until save levels.SelectedMap 0 within 1"), Outcome::Ok);
  EXPECT_EQ(run("print save Coins"), Outcome::Ok);
  // Only the print reaches the stream; the expect and until lines before it, passed or failed,
  // leave no text there.
  EXPECT_EQ(out.str(), "Coins = 950000\n");
}

TEST_F(CareerVerbs, SetChangesOneFieldAndKeepsTheFileACareer) {
  ASSERT_EQ(run("save default"), Outcome::Ok);
  EXPECT_EQ(run("save set levels.levels[3] true"), Outcome::Ok);
  EXPECT_EQ(run("save set Coins 12"), Outcome::Ok);
  EXPECT_EQ(run("save set spec[0].tex2Price 5000"), Outcome::Ok);
  EXPECT_EQ(run("expect save levels.levels[3] true"), Outcome::Ok);
  EXPECT_EQ(run("expect save Coins 12"), Outcome::Ok);
  EXPECT_EQ(run("expect save spec[0].tex2Price 5000"), Outcome::Ok);
  // A value that doesn't fit the field's type fails, and so does a path that stops at a whole car
  // instead of one of its fields.
  EXPECT_EQ(run("save set spec[0].tex2Price lots"), Outcome::Failed);
  EXPECT_EQ(run("save set levels.levels[3] maybe"), Outcome::Failed);
  EXPECT_EQ(run("save set spec[0] 1"), Outcome::Failed);
}

TEST_F(CareerVerbs, BadPathsAreSyntaxErrors) {
  // These lines are refused for their form or for a field name the record doesn't have. Paths
  // start inside gameData, so "Coins" is right and "gameData.Coins" is not.
  for (const char* line : {"expect save levels.nothing 1", "expect save levels..levels 1",
                           "expect save [0] 1", "print save spec[x]", "save set gameData.Coins 1",
                           "expect save levels.levels[0 true", "save everything", "expect save Coins"})
    EXPECT_EQ(run(line), Outcome::SyntaxError) << line;
}

}  // namespace

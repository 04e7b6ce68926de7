/*
 * Checks, without a world or a scene, which car a level drives, which car and texture it rewards,
 * and whether a career record can be raced on. Most cases start from fallbackRecord(), which is
 * usable, and spoil one part of it, so that a refusal can be traced to that change.
 */
#include "car_race/race_control/level_rules.hpp"

#include <gtest/gtest.h>

#include "career/save/career_defaults.hpp"

namespace {

using namespace car_race;

TEST(LevelRules, CarsAndRewardsByLevel) {
  const career::GameData data = fallbackRecord();
  struct Row {
    int level, drives, rewards, texture;
  };
  // Level index 3 drives car 0 but rewards car 1; the last level awards texture 3 without a lookup.
  for (const Row& r :
       {Row{0, 0, 0, 1}, Row{2, 0, 0, 3}, Row{3, 0, 1, 0}, Row{4, 1, 1, 1}, Row{6, 1, 1, 3}, Row{7, 1, 2, 0},
        Row{8, 2, 2, 1}, Row{10, 2, 2, 3}, Row{11, 2, 3, 0}, Row{12, 3, 3, 1}, Row{14, 3, 3, 3}}) {
    // In these rows the driven car is level / 4, the rewarded car (level + 1) / 4 and the texture
    // (level + 1) % 4. Level 7 gives car 1, reward 8 / 4 = 2 and texture 0.
    EXPECT_EQ(playerCarForLevel(r.level), r.drives) << r.level;
    EXPECT_EQ(rewardCarForLevel(r.level), r.rewards) << r.level;
    EXPECT_EQ(wonTexture(data, r.level), r.texture) << r.level;
  }
  for (int outside : {-1, 15}) {
    EXPECT_FALSE(playerCarForLevel(outside));
    EXPECT_FALSE(rewardCarForLevel(outside));
  }
}

TEST(LevelRules, WonTextureIsCheckedAgainstTheRecord) {
  career::GameData data = fallbackRecord();
  // With two entries left, level 1 can still be looked up and level 5 gives no texture, while
  // level 14 needs no entry.
  data.levels.textureWin.resize(2);
  EXPECT_EQ(wonTexture(data, 1), 2);
  EXPECT_FALSE(wonTexture(data, 5));
  EXPECT_EQ(wonTexture(data, 14), 3);
  // Textures run from 0 to 3, so a stored 7 counts as no texture.
  data.levels.textureWin[0] = 7;
  EXPECT_FALSE(wonTexture(data, 0));
}

TEST(LevelRules, PlaceSuffixes) {
  const char* expected[] = {"1st", "2nd", "3rd", "4th", "5th", "6th"};
  for (int rank = 1; rank <= 6; ++rank)
    EXPECT_EQ(std::to_string(rank) + placeSuffix(rank), expected[rank - 1]);
}

TEST(LevelRules, ARecordTheRaceCannotUseSaysWhy) {
  EXPECT_EQ(recordProblem(fallbackRecord()), "");
  EXPECT_NE(recordProblem(career::GameData{}), "");  // the new empty record: no cars, no levels
  career::GameData shortLevels = fallbackRecord();
  shortLevels.levels.timeInSec.pop_back();
  EXPECT_NE(recordProblem(shortLevels), "");
  career::GameData badLevel = fallbackRecord();
  // Level indexes end at 14, so 15 is the first one out of range.
  badLevel.levels.SelectedMap = 15;
  EXPECT_NE(recordProblem(badLevel), "");
  // A bad texture index is no reason to refuse the record: that car reads as texture 0.
  career::GameData badTexture = fallbackRecord();
  badTexture.spec[2].selectedTex = 4;
  badTexture.spec[3].selectedTex = -1;
  EXPECT_EQ(recordProblem(badTexture), "");
  // The record is changed in place, and one message is returned for each mended car, in car order.
  const std::vector<std::string> mended = mendTextures(badTexture);
  ASSERT_EQ(mended.size(), 2u);
  EXPECT_NE(mended[0].find("texture 4"), std::string::npos);
  EXPECT_EQ(badTexture.spec[2].selectedTex, 0);
  EXPECT_EQ(badTexture.spec[3].selectedTex, 0);
  EXPECT_EQ(badTexture.spec[1].selectedTex, fallbackRecord().spec[1].selectedTex);
  // A second pass finds nothing left to mend.
  EXPECT_TRUE(mendTextures(badTexture).empty());
}

}  // namespace

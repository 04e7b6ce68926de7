/*
 * Checks the record a new career starts with, first its level and car tables, then the whole
 * record, and last its trip through the save file. The tables are compared with literal numbers,
 * so a change to the game's balance has to be made here too. The whole record must contain those
 * same tables, and its coins are decrypted with the test key to compare them with the starting
 * sum. A key of the wrong length costs the record its coins but nothing else that is checked.
 */
#include "career/save/career_defaults.hpp"

#include <gtest/gtest.h>

#include <numeric>

#include "career/save/career_save.hpp"
#include "career/save/coin_balance.hpp"
#include "tests/career/save/save_test_support.hpp"

namespace career {
namespace {

using testing::kTestKey;

class CareerDefaults : public testing::SaveTest {};

TEST_F(CareerDefaults, FifteenLevelsWithOnlyTheFirstUnlocked) {
  const Levels l = defaultLevels();
  // The lists of whole numbers share one type, so pointers to them fit in a single loop.
  // win_Handling holds floats and textureWin is one entry shorter, so both are checked on their
  // own.
  for (const auto* list : {&l.stars, &l.racePosition, &l.difficulty, &l.laps, &l.RaceType, &l.Map,
                           &l.levelMeters, &l.win_Top, &l.win_Nitro, &l.timeInSec}) {
    EXPECT_EQ(list->size(), 15u);
  }
  EXPECT_EQ(l.win_Handling.size(), 15u);
  EXPECT_EQ(l.textureWin.size(), 14u) << "the last level awards its texture without a lookup";

  ASSERT_EQ(l.levels.size(), 15u);
  EXPECT_TRUE(l.levels[0]);
  // One unlocked level in total, together with the check that the first is unlocked, proves that
  // the other fourteen are locked.
  EXPECT_EQ(std::count(l.levels.begin(), l.levels.end(), true), 1);
  for (int i = 0; i < 15; ++i) {
    const auto u = static_cast<std::size_t>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(l.stars[u], 0);
    EXPECT_EQ(l.racePosition[u], 0);
    EXPECT_EQ(l.laps[u], 1);
    EXPECT_EQ(l.RaceType[u], 1);  // Circuit
    EXPECT_EQ(l.Map[u], i);
    // Three steps by index: 0 to 3 have difficulty 2, 4 to 13 have 3, and the last, 14, has 4.
    EXPECT_EQ(l.difficulty[u], i < 4 ? 2 : i < 14 ? 3 : 4);
  }
  EXPECT_EQ(l.SelectedMap, 0);
  EXPECT_EQ(l.totalStars, 0);
  EXPECT_EQ(l.LastPlayedMap, 0);
}

TEST_F(CareerDefaults, LevelTableRows) {
  struct Row {
    int index, meters, texture, top, nitro;
    float handling;
    int seconds;
  };
  // A sample of the table. Index 14 can't be a row, because the loop reads textureWin for each row
  // and that list ends at 13; the last level is checked separately below.
  const Row rows[] = {
      {0, 3298, 1, 150, 5, 2.4f, 60},   {2, 2582, 3, 160, 5, 3.5f, 60},  {3, 3581, 0, 165, 5, 4.0f, 90},
      {7, 4755, 0, 170, 6, 7.0f, 120},  {9, 5503, 2, 165, 7, 7.4f, 150}, {10, 4288, 3, 170, 7, 7.7f, 150},
      {13, 2833, 2, 170, 7, 9.0f, 180},
  };
  const Levels l = defaultLevels();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    const auto u = static_cast<std::size_t>(r.index);
    EXPECT_EQ(l.levelMeters[u], r.meters);
    EXPECT_EQ(l.textureWin[u], r.texture);
    EXPECT_EQ(l.win_Top[u], r.top);
    EXPECT_EQ(l.win_Nitro[u], r.nitro);
    EXPECT_EQ(l.win_Handling[u], r.handling);
    EXPECT_EQ(l.timeInSec[u], r.seconds);
  }
  EXPECT_EQ(l.levelMeters[14], 2990);
  EXPECT_EQ(l.win_Top[14], 175);
  EXPECT_EQ(l.win_Handling[14], 10.0f);
  EXPECT_EQ(l.timeInSec[14], 180);
  // The sum also covers the levels that have no row above: changing one length alone changes the
  // total.
  EXPECT_EQ(std::accumulate(l.levelMeters.begin(), l.levelMeters.end(), 0), 60372);
}

TEST_F(CareerDefaults, FourOwnedCarsInGarageOrder) {
  // An arbitrary colour that isn't a plain default, so the check in the loop shows that the
  // argument reaches every car.
  const Color tint{0.8f, 0.1f, 0.1f, 1.0f};
  const auto cars = defaultCars(tint);
  ASSERT_EQ(cars.size(), 4u);
  struct Row {
    const char* name;
    int acceleration, topSpeed;
    float handling;
    int nitro, up1, up2, up3;
  };
  const Row rows[] = {
      {"SUV EXTREME X1", 15, 80, 2.0f, 5, 2000, 5000, 10000},
      {"HUMMER DELUXE", 13, 90, 4.0f, 6, 4500, 9000, 13500},
      {"OFF ROAD JEEP", 11, 100, 7.0f, 15, 8000, 16000, 20000},
      {"MONSTER CAMPER VAN", 8, 105, 8.0f, 7, 12000, 20000, 35000},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Specification& c = cars[i];
    const Row& r = rows[i];
    EXPECT_EQ(c.carName, r.name);
    EXPECT_EQ(c.acceleration, r.acceleration);
    EXPECT_EQ(c.topSpeed, r.topSpeed);
    EXPECT_EQ(c.handling, r.handling);
    EXPECT_EQ(c.nitro, r.nitro);
    EXPECT_EQ(c.updatePurchase1, r.up1);
    EXPECT_EQ(c.updatePurchase2, r.up2);
    EXPECT_EQ(c.updatePurchase3, r.up3);
    EXPECT_EQ(c.price, 0);
    // Every car is already owned at price 0 with all four textures, while the three upgrade prices
    // in the rows are real costs and updateCount starts at 0.
    EXPECT_TRUE(c.purchase);
    EXPECT_EQ(c.updateCount, 0);
    EXPECT_TRUE(c.tex1 && c.tex2 && c.tex3 && c.tex4);
    EXPECT_EQ(c.tex1Price + c.tex2Price + c.tex3Price + c.tex4Price, 0);
    EXPECT_EQ(c.selectedTex, 0);
    EXPECT_EQ(c.carColor, tint);
  }
}

TEST_F(CareerDefaults, FirstRunRecordHasCoinsSoundAndMusic) {
  // The time is passed in, so the date and time texts can be compared with the same formatting of
  // the same moment, whenever the test runs.
  const GameData data = defaultGameData({1, 1, 1, 1}, kTestKey, 1766472300);
  EXPECT_TRUE(data.Sound);
  EXPECT_TRUE(data.Music);
  EXPECT_EQ(data.selectedCar, 0);
  EXPECT_EQ(data.levels, defaultLevels());
  EXPECT_EQ(data.spec, defaultCars({1, 1, 1, 1}));
  EXPECT_EQ(data.date, shortDate(1766472300));
  EXPECT_EQ(data.time, shortTime(1766472300));
  EXPECT_FALSE(data.date.empty());
  EXPECT_EQ(data.time.size(), 5u);  // "HH:MM"
  const auto coins = readCoins(data, kTestKey);
  ASSERT_TRUE(coins) << coins.error;
  EXPECT_EQ(*coins.value, kStartingCoins);
  // Comparing the exact text works because the same key and balance give the same ciphertext. A
  // change to the cipher or its encoding would fail here even if reading the coins back still
  // worked.
  EXPECT_EQ(*data.Coins, "GHg2zkn5emzkV/RcPYukxw==");  // openssl's encryption of "950000"
}

TEST_F(CareerDefaults, AnUnusableKeyLeavesTheCoinsNullAndSaysWhy) {
  // This key is 12 bytes long. The record is still built, with its four cars, but the coins stay
  // null instead of holding an unencrypted or wrong value.
  const GameData data = defaultGameData({}, "not 32 bytes");
  EXPECT_FALSE(data.Coins.has_value());
  EXPECT_TRUE(log().contains("must be exactly 32 bytes", true));
  EXPECT_EQ(data.spec.size(), 4u);
}

TEST_F(CareerDefaults, DefaultsRoundTripThroughTheFile) {
  const CareerSave menu(files(), SaveHolder::CarGameManager);
  // These colour parts have no exact binary form, so equality after reading shows that the file's
  // decimal text brings back the same floats.
  GameData saved = defaultGameData({0.2f, 0.4f, 0.6f, 1.0f}, kTestKey);
  ASSERT_TRUE(menu.SaveJsonData(saved));
  // A separate, empty record is filled from the file, so the comparison can't pass on values left
  // over from the one that was saved.
  GameData read;
  EXPECT_EQ(menu.ReadJsonData(read), ReadOutcome::Loaded);
  EXPECT_EQ(read, saved);
  const auto text = files().readText(CareerSave::kFileName);
  ASSERT_TRUE(text);
  // Pins the layout as well as the numbers: one entry a line, indented by 16 spaces, and the float
  // written as 2.4 and not with the long tail it has when widened to a double.
  EXPECT_NE(text->find("\"win_Handling\": [\n                2.4,\n                2.8,"), std::string::npos);
}

}  // namespace
}  // namespace career

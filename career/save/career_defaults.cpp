/*
 * Builds a new career's record from two constant tables, one row per level and one per car.
 * defaultLevels spreads the level rows over parallel lists that share the level index, and
 * defaultCars expands each car row into a full specification. defaultGameData joins them with the
 * switches, date, time and starting coins. The loading screen also uses defaultLevels, to fill in
 * for a record whose lists are too short.
 */
#include "career/save/career_defaults.hpp"

#include <array>

#include "career/save/coin_balance.hpp"

namespace career {

namespace {

// One row per level, index 0 to 14.
struct LevelRow {
  int difficulty;
  int levelMeters;
  int textureWin;  // -1: none (last level)
  int winTop;
  int winNitro;
  float winHandling;
  int timeInSec;
};

// The array's size comes from kLevelCount, not from the rows: an extra row fails to compile, but a
// missing one compiles and leaves a zero-filled level at the end.
constexpr std::array<LevelRow, kLevelCount> kLevelRows{{
    {2, 3298, 1, 150, 5, 2.4f, 60},
    {2, 2910, 2, 155, 5, 2.8f, 60},
    {2, 2582, 3, 160, 5, 3.5f, 60},
    {2, 3581, 0, 165, 5, 4.0f, 90},
    {3, 4330, 1, 155, 6, 4.5f, 90},
    {3, 4466, 2, 160, 6, 5.0f, 90},
    {3, 4754, 3, 165, 6, 6.0f, 120},
    {3, 4755, 0, 170, 6, 7.0f, 120},
    {3, 4537, 1, 160, 7, 7.2f, 120},
    {3, 5503, 2, 165, 7, 7.4f, 150},
    {3, 4288, 3, 170, 7, 7.7f, 150},
    {3, 5459, 0, 175, 7, 8.0f, 150},
    {3, 4086, 1, 165, 7, 8.5f, 180},
    {3, 2833, 2, 170, 7, 9.0f, 180},
    {4, 2990, -1, 175, 7, 10.0f, 180},
}};

struct CarRow {
  const char* name;
  int acceleration;
  int topSpeed;
  float handling;
  int nitro;
  int upgrade1, upgrade2, upgrade3;
};

// Row order becomes the index in the returned vector, so moving a row changes which car an index
// means.
constexpr std::array<CarRow, 4> kCarRows{{
    {"SUV EXTREME X1", 15, 80, 2.0f, 5, 2000, 5000, 10000},
    {"HUMMER DELUXE", 13, 90, 4.0f, 6, 4500, 9000, 13500},
    {"OFF ROAD JEEP", 11, 100, 7.0f, 15, 8000, 16000, 20000},
    {"MONSTER CAMPER VAN", 8, 105, 8.0f, 7, 12000, 20000, 35000},
}};

std::string formatLocal(std::time_t when, const char* format) {
  std::tm local{};
  // localtime_r fills the caller's struct instead of a shared buffer. A time it cannot convert
  // gives an empty string.
  if (!localtime_r(&when, &local)) return {};
  char text[64];
  // strftime returns 0 when the text does not fit in 64 characters, which also gives an empty
  // string; the buffer's content is not usable then, so the length is passed along.
  const std::size_t size = std::strftime(text, sizeof text, format, &local);
  return std::string(text, size);
}

}  // namespace

Levels defaultLevels() {
  Levels l;
  for (int i = 0; i < kLevelCount; ++i) {
    const LevelRow& row = kLevelRows[static_cast<std::size_t>(i)];
    l.levels.push_back(i == 0);
    l.stars.push_back(0);
    l.racePosition.push_back(0);
    l.difficulty.push_back(row.difficulty);
    l.laps.push_back(1);
    l.RaceType.push_back(1);  // Circuit
    l.Map.push_back(i);
    l.levelMeters.push_back(row.levelMeters);
    // A row with -1 adds nothing. As only the last row has it, this list ends with 14 entries and
    // indexes 0 to 13 still match their levels; a -1 in an earlier row would shift all later
    // entries.
    if (row.textureWin >= 0) l.textureWin.push_back(row.textureWin);
    l.win_Top.push_back(row.winTop);
    l.win_Nitro.push_back(row.winNitro);
    l.win_Handling.push_back(row.winHandling);
    l.timeInSec.push_back(row.timeInSec);
  }
  return l;
}

std::vector<Specification> defaultCars(const Color& carColor) {
  std::vector<Specification> cars;
  for (const CarRow& row : kCarRows) {
    // Designated initializers must follow the order in which Specification declares its members.
    cars.push_back({.carName = row.name,
                    .acceleration = row.acceleration,
                    .topSpeed = row.topSpeed,
                    .handling = row.handling,
                    .nitro = row.nitro,
                    .price = 0,
                    .purchase = true,
                    .updateCount = 0,
                    .updatePurchase1 = row.upgrade1,
                    .updatePurchase2 = row.upgrade2,
                    .updatePurchase3 = row.upgrade3,
                    .tex1 = true,
                    .tex2 = true,
                    .tex3 = true,
                    .tex4 = true,
                    .selectedTex = 0,
                    .carColor = carColor});
  }
  return cars;
}

// %x follows the current C locale, so the date's form can vary, while the time below is always
// 24-hour, such as 15:05.
std::string shortDate(std::time_t when) { return formatLocal(when, "%x"); }
std::string shortTime(std::time_t when) { return formatLocal(when, "%H:%M"); }

GameData defaultGameData(const Color& carColor, std::string_view coinKey, std::time_t when) {
  GameData data;
  // Both texts come from the same moment, so the date and time cannot fall on either side of
  // midnight.
  data.date = shortDate(when);
  data.time = shortTime(when);
  data.Sound = true;
  data.Music = true;
  data.levels = defaultLevels();
  data.levels.SelectedMap = 0;
  storeCoins(data, kStartingCoins, coinKey);
  data.spec = defaultCars(carColor);
  return data;
}

}  // namespace career

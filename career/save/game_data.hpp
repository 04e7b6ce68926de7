#pragma once
// The car career's record as it lives in "data.json": the wrapper, the whole record, one car and
// the per-level data. Field names are the file's keys and their declaration order is the order in
// which they are written (json_wrapper.cpp lists them once more, in the same order). Each holder of
// the record (menu, race interface, sound manager) keeps its own copy; see career_save.hpp.
//
// A default-constructed record is the "new empty record": no cars, no levels, no coin value.

#include <optional>
#include <string>
#include <vector>

namespace career {

/// A body tint, each channel 0 to 1; written as {"r", "g", "b", "a"}.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

/// One car of the garage.
struct Specification {
  std::string carName;  // also the key by which the menu finds the current car
  int acceleration = 0;
  int topSpeed = 0;  // km/h
  float handling = 0.0f;
  int nitro = 0;
  int price = 0;  // coins
  bool purchase = false;
  int updateCount = 0;  // upgrades bought, 0 to 3
  int updatePurchase1 = 0;
  int updatePurchase2 = 0;
  int updatePurchase3 = 0;
  bool tex1 = false;
  bool tex2 = false;
  bool tex3 = false;
  bool tex4 = false;
  int tex1Price = 0;
  int tex2Price = 0;
  int tex3Price = 0;
  int tex4Price = 0;
  int selectedTex = 0;  // 0 to 3: texture n + 1
  Color carColor;
  friend bool operator==(const Specification&, const Specification&) = default;
};

/// Per-level lists are indexed by level index 0 to 14 (level number = index + 1).
struct Levels {
  std::vector<bool> levels;  // unlocked
  std::vector<int> stars;
  std::vector<int> racePosition;  // best rank of a won race, 0 = never won
  std::vector<int> difficulty;    // racing kit codes: 2 Easy, 3 Meduim, 4 Hard
  std::vector<int> laps;
  std::vector<int> RaceType;  // racing kit race type number + 1
  std::vector<int> Map;       // the race scene is "Level" followed by Map + 1
  int SelectedMap = 0;        // 0-based index of the selected level
  int totalStars = 0;
  int LastPlayedMap = 0;  // 1-based number of the level after the last one won, 0 before any win
  std::vector<int> levelMeters;
  std::vector<int> textureWin;  // 14 entries: the last level needs none
  std::vector<int> win_Top;
  std::vector<int> win_Nitro;
  std::vector<float> win_Handling;
  std::vector<int> timeInSec;  // race time limit, seconds
  friend bool operator==(const Levels&, const Levels&) = default;
};

struct GameData {
  std::string date;  // when the defaults were made; never read
  std::string time;
  std::optional<std::string> Coins;  // encrypted balance (coin_cipher.hpp); null in a new empty record
  std::vector<Specification> spec;   // the four cars, index 0 to 3
  Levels levels;
  bool Sound = false;
  bool Music = false;
  int selectedCar = 0;  // index of the car last selected in the paint shop, only ever an owned one
  friend bool operator==(const GameData&, const GameData&) = default;
};

/// The file's top level: one key, "gameData".
struct JsonWrapper {
  GameData gameData;
  friend bool operator==(const JsonWrapper&, const JsonWrapper&) = default;
};

}  // namespace career

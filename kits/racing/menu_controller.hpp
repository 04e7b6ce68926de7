#pragma once
// The racing kit's menu controller: the menu hands it the race set-up one choice at a time
// (race type, opponent difficulty, laps, opponent count) and `CustomSave` stores the set-up in
// PrefStore, where the kit's race manager reads it back when the race scene starts. The kit also
// reads the player's name and control choice that the menu keeps in PrefStore.
//
// Codes are the menu's (the career record's): race type = the kit's race type number + 1
// (1 Circuit ... 7 Drift), difficulty 1 Custom, 2 Easy, 3 Meduim, 4 Hard. PrefStore holds the
// kit's own numbers (kits/racing/racing_keys.hpp), which the race manager reads.

#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "kits/racing/race_types.hpp"
#include "kits/racing/racing_keys.hpp"

namespace engine {
class PrefStore;
}

namespace kits::racing {

/// "Circuit", "LapKnockout", ... for a menu code; "" for a code outside 1 to 7.
std::string_view raceTypeNameOfCode(int code);

/// What CustomSave stores and the race manager reads, in menu codes.
struct RaceSettings {
  int raceType = 1;    // menu code
  int difficulty = 2;  // menu code
  int laps = 1;
  int aiCount = 5;
  friend bool operator==(const RaceSettings&, const RaceSettings&) = default;
};

/// The player's own settings that the kit reads at race start.
struct PlayerSettings {
  std::string playerName;
  bool tilt = false;              // "MobileControlType" is "Tilt" (else touch)
  bool autoAcceleration = false;  // "AutoAcceleration" is "True"
};

class MenuController : public engine::Component {
 public:
  // Kept by the career menu, read by the kit.
  static constexpr std::string_view kPlayerNameKey = keys::PlayerName;
  static constexpr std::string_view kMobileControlTypeKey = keys::MobileControlType;
  static constexpr std::string_view kAutoAccelerationKey = keys::AutoAcceleration;

  static constexpr int kMaxLaps = 99;
  static constexpr int kMaxAiCount = 7;

  /// Race type code 1 to 7; others are logged and ignored.
  void BT_SELECT_RaceType(int code);
  /// Difficulty code 1 to 4; others are logged and ignored.
  void BT_SELECT_AiDifficulty(int code);
  /// 1 to kMaxLaps (clamped).
  void BT_SELECT_Laps(int laps);
  /// 0 to kMaxAiCount (clamped).
  void BT_SELECT_AiCount(int count);
  /// Stores the set-up chosen so far.
  void CustomSave();

  const RaceSettings& settings() const { return settings_; }

  void registerOperations(engine::Operations& ops) override;

  /// Stores a set-up in the kit's numbers (what CustomSave and a race's next level do).
  static void writeRaceSettings(engine::PrefStore& prefs, const RaceSettings& settings);
  /// The set-up a race scene starts with (defaults for keys never written).
  static RaceSettings readRaceSettings(const engine::PrefStore& prefs);
  static PlayerSettings readPlayerSettings(const engine::PrefStore& prefs);

 private:
  RaceSettings settings_;
};

}  // namespace kits::racing

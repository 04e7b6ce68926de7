/*
 * Collects a race set-up in settings_ and moves set-ups to and from PrefStore. Choices stay in
 * memory until CustomSave writes them, and readRaceSettings returns a separate copy without
 * touching settings_. Unknown codes are refused while counts are clamped; the static write and
 * read repeat these checks, since their data need not have passed through the setters.
 */
#include "kits/racing/menu_controller.hpp"

#include <algorithm>

#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"

namespace kits::racing {

std::string_view raceTypeNameOfCode(int code) {
  const auto type = raceTypeFromCode(code);
  return type ? raceTypeName(*type) : std::string_view{};
}

void MenuController::BT_SELECT_RaceType(int code) {
  if (!raceTypeFromCode(code)) {
    engine::logWarning("MenuController: no race type has the code " + std::to_string(code));
    return;
  }
  settings_.raceType = code;
}

void MenuController::BT_SELECT_AiDifficulty(int code) {
  if (!difficultyFromCode(code)) {
    engine::logWarning("MenuController: no opponent difficulty has the code " + std::to_string(code));
    return;
  }
  settings_.difficulty = code;
}

void MenuController::BT_SELECT_Laps(int laps) { settings_.laps = std::clamp(laps, 1, kMaxLaps); }

void MenuController::BT_SELECT_AiCount(int count) { settings_.aiCount = std::clamp(count, 0, kMaxAiCount); }

void MenuController::CustomSave() { writeRaceSettings(world().prefs(), settings_); }

void MenuController::writeRaceSettings(engine::PrefStore& prefs, const RaceSettings& settings) {
  // A code that maps to no type leaves its key untouched, so a value stored earlier remains.
  if (const auto type = raceTypeFromCode(settings.raceType))
    prefs.setInt(keys::RaceType, static_cast<int>(*type));
  if (const auto difficulty = difficultyFromCode(settings.difficulty))
    prefs.setInt(keys::AiDifficulty, static_cast<int>(*difficulty));
  prefs.setInt(keys::RaceLaps, std::clamp(settings.laps, 1, kMaxLaps));
  prefs.setInt(keys::AiCount, std::clamp(settings.aiCount, 0, kMaxAiCount));
}

RaceSettings MenuController::readRaceSettings(const engine::PrefStore& prefs) {
  // Stored as the kit's numbers: the menu's code is one more.
  RaceSettings s;
  // A stored 0 becomes menu code 1, Circuit. A number that gives no valid code keeps the default
  // from RaceSettings.
  if (prefs.hasKey(keys::RaceType) && raceTypeFromCode(prefs.getInt(keys::RaceType) + 1))
    s.raceType = prefs.getInt(keys::RaceType) + 1;
  if (prefs.hasKey(keys::AiDifficulty) && difficultyFromCode(prefs.getInt(keys::AiDifficulty) + 1))
    s.difficulty = prefs.getInt(keys::AiDifficulty) + 1;
  // An out-of-range count is pulled to the nearest limit instead of falling back to the default:
  // 150 stored laps read as 99.
  if (prefs.hasKey(keys::RaceLaps)) s.laps = std::clamp(prefs.getInt(keys::RaceLaps), 1, kMaxLaps);
  if (prefs.hasKey(keys::AiCount)) s.aiCount = std::clamp(prefs.getInt(keys::AiCount), 0, kMaxAiCount);
  return s;
}

PlayerSettings MenuController::readPlayerSettings(const engine::PrefStore& prefs) {
  // Only the exact texts switch these on; anything else means touch control and no auto
  // acceleration.
  return {prefs.getString(kPlayerNameKey), prefs.getString(kMobileControlTypeKey) == keys::Tilt,
          prefs.getString(kAutoAccelerationKey) == keys::True};
}

void MenuController::registerOperations(engine::Operations& ops) {
  // The registered text is separate from the method's identifier, so renaming a method must not
  // change the text that callers look up.
  ops.add("BT_SELECT_RaceType", &MenuController::BT_SELECT_RaceType);
  ops.add("BT_SELECT_AiDifficulty", &MenuController::BT_SELECT_AiDifficulty);
  ops.add("BT_SELECT_Laps", &MenuController::BT_SELECT_Laps);
  ops.add("BT_SELECT_AiCount", &MenuController::BT_SELECT_AiCount);
  ops.add("CustomSave", &MenuController::CustomSave);
}

}  // namespace kits::racing

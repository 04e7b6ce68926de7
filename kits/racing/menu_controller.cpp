#include "kits/racing/menu_controller.hpp"

#include <algorithm>
#include <array>

#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"

namespace kits::racing {

namespace {
constexpr std::array<std::string_view, 7> kRaceTypeNames = {
    "Circuit", "LapKnockout", "TimeTrial", "SpeedTrap", "Checkpoints", "Elimination", "Drift"};
}

std::optional<RaceType> raceTypeOfCode(int code) {
  if (code < 1 || code > static_cast<int>(kRaceTypeNames.size())) return std::nullopt;
  return static_cast<RaceType>(code - 1);
}

std::string_view raceTypeName(int code) {
  if (!raceTypeOfCode(code)) return {};
  return kRaceTypeNames[static_cast<std::size_t>(code - 1)];
}

void MenuController::BT_SELECT_RaceType(int code) {
  if (!raceTypeOfCode(code)) {
    engine::logWarning("MenuController: no race type has the code " + std::to_string(code));
    return;
  }
  settings_.raceType = code;
}

void MenuController::BT_SELECT_AiDifficulty(int code) {
  if (code < 1 || code > 4) {
    engine::logWarning("MenuController: no opponent difficulty has the code " + std::to_string(code));
    return;
  }
  settings_.difficulty = code;
}

void MenuController::BT_SELECT_Laps(int laps) { settings_.laps = std::clamp(laps, 1, kMaxLaps); }

void MenuController::BT_SELECT_AiCount(int count) { settings_.aiCount = std::clamp(count, 0, kMaxAiCount); }

void MenuController::CustomSave() {
  auto& prefs = world().prefs();
  prefs.setInt(kRaceTypeKey, settings_.raceType);
  prefs.setInt(kAiDifficultyKey, settings_.difficulty);
  prefs.setInt(kLapsKey, settings_.laps);
  prefs.setInt(kAiCountKey, settings_.aiCount);
}

RaceSettings MenuController::readRaceSettings(const engine::PrefStore& prefs) {
  RaceSettings s;
  if (prefs.hasKey(kRaceTypeKey) && raceTypeOfCode(prefs.getInt(kRaceTypeKey)))
    s.raceType = prefs.getInt(kRaceTypeKey);
  if (const int d = prefs.getInt(kAiDifficultyKey); d >= 1 && d <= 4) s.difficulty = d;
  if (prefs.hasKey(kLapsKey)) s.laps = std::clamp(prefs.getInt(kLapsKey), 1, kMaxLaps);
  if (prefs.hasKey(kAiCountKey)) s.aiCount = std::clamp(prefs.getInt(kAiCountKey), 0, kMaxAiCount);
  return s;
}

PlayerSettings MenuController::readPlayerSettings(const engine::PrefStore& prefs) {
  return {prefs.getString(kPlayerNameKey), prefs.getString(kMobileControlTypeKey) == "Tilt",
          prefs.getString(kAutoAccelerationKey) == "True"};
}

void MenuController::registerOperations(engine::Operations& ops) {
  ops.add("BT_SELECT_RaceType", &MenuController::BT_SELECT_RaceType);
  ops.add("BT_SELECT_AiDifficulty", &MenuController::BT_SELECT_AiDifficulty);
  ops.add("BT_SELECT_Laps", &MenuController::BT_SELECT_Laps);
  ops.add("BT_SELECT_AiCount", &MenuController::BT_SELECT_AiCount);
  ops.add("CustomSave", &MenuController::CustomSave);
}

}  // namespace kits::racing

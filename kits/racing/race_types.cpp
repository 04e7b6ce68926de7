/*
 * Translates race types, states and difficulties between enum values, display names and the
 * 1-based codes of the career record. The name tables are indexed by the enum's numeric value in
 * both directions, so their order must follow the enum declarations. Lookups that start from a
 * name or a code return nullopt when nothing matches.
 */
#include "kits/racing/race_types.hpp"

#include <array>

namespace kits::racing {

namespace {
constexpr std::array<std::string_view, 7> kTypeNames = {
    "Circuit", "LapKnockout", "TimeTrial", "SpeedTrap", "Checkpoints", "Elimination", "Drift"};
constexpr std::array<std::string_view, 6> kStateNames = {"StartingGrid", "Racing",     "Paused",
                                                         "Complete",     "KnockedOut", "Replay"};
}  // namespace

std::string_view raceTypeName(RaceType type) { return kTypeNames[static_cast<std::size_t>(type)]; }
std::string_view raceStateName(RaceState state) { return kStateNames[static_cast<std::size_t>(state)]; }

// The match is exact and case-sensitive: "Drift" is found at index 6 and becomes RaceType::Drift,
// while "drift" gives nullopt.
std::optional<RaceType> raceTypeNamed(std::string_view name) {
  for (std::size_t i = 0; i < kTypeNames.size(); ++i)
    if (kTypeNames[i] == name) return static_cast<RaceType>(i);
  return std::nullopt;
}

std::optional<RaceState> raceStateNamed(std::string_view name) {
  for (std::size_t i = 0; i < kStateNames.size(); ++i)
    if (kStateNames[i] == name) return static_cast<RaceState>(i);
  return std::nullopt;
}

std::optional<RaceType> raceTypeFromCode(int code) {
  // Code 1 becomes Circuit (0) and code 7 becomes Drift (6); 0 and 8 are refused before the cast.
  if (code < 1 || code > kRaceTypeCount) return std::nullopt;
  return static_cast<RaceType>(code - 1);
}

std::optional<AiDifficulty> difficultyFromCode(int code) {
  if (code < 1 || code > 4) return std::nullopt;
  return static_cast<AiDifficulty>(code - 1);
}

std::string_view difficultyName(AiDifficulty difficulty) {
  switch (difficulty) {
    case AiDifficulty::Custom:
      return "Custom";
    case AiDifficulty::Easy:
      return "Easy";
    case AiDifficulty::Meduim:
      return "Meduim";
    case AiDifficulty::Hard:
      return "Hard";
  }
  return "Custom";
}

}  // namespace kits::racing

#pragma once
// The racing kit's race types, race states and opponent difficulties, with their names.

#include <optional>
#include <string_view>

namespace kits::racing {

/// Numbered as the kit's menu stores them; the career record holds number + 1.
enum class RaceType { Circuit, LapKnockout, TimeTrial, SpeedTrap, Checkpoints, Elimination, Drift };
enum class RaceState { StartingGrid, Racing, Paused, Complete, KnockedOut, Replay };
enum class AiDifficulty { Custom, Easy, Meduim, Hard };

inline constexpr int kRaceTypeCount = 7;

std::string_view raceTypeName(RaceType type);
/// "Custom", "Easy", "Meduim", "Hard".
std::string_view difficultyName(AiDifficulty difficulty);
std::string_view raceStateName(RaceState state);
std::optional<RaceType> raceTypeNamed(std::string_view name);
std::optional<RaceState> raceStateNamed(std::string_view name);

/// The race type of a career record code (number + 1); nothing for a code outside 1..7.
std::optional<RaceType> raceTypeFromCode(int code);
/// The difficulty of a career record code (2 Easy, 3 Meduim, 4 Hard, 1 Custom); nothing otherwise.
std::optional<AiDifficulty> difficultyFromCode(int code);

/// Races with no opponents on the grid.
constexpr bool isSoloRace(RaceType type) { return type == RaceType::TimeTrial || type == RaceType::Drift; }

}  // namespace kits::racing

#pragma once
// Reading the race's scoreboard from outside the race: how many rows hold a finished racer.

#include "hover_race/race_order/race_manager1.hpp"

namespace scenes::space {

/// What the race order shows in a scoreboard row that holds no racer yet.
inline constexpr const char* kRowRunning = hover_race::RaceManager1::kRunning;

/// Rows of the running race's scoreboard that hold a finished racer (not a knocked-out one); 0
/// when no race is open.
int filledScoreboardRows(const engine::World& world);

}  // namespace scenes::space

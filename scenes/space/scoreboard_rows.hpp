#pragma once
// Reading the race's scoreboard from outside the race: how many rows hold a racer.

namespace scenes::space {

/// What the race order shows in a scoreboard row that holds no racer yet.
inline constexpr const char* kRowRunning = "Running..";

/// Rows of the running race's scoreboard that hold a racer; 0 when no race is open.
int filledScoreboardRows();

}  // namespace scenes::space

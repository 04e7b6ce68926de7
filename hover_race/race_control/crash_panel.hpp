#pragma once
// The crash / out-of-time panel of a race scene (the parent of `GameManager.crash_out_title`):
// the roles of its children by index, and the titles of `GameManager.OutOfRank_Crash`. The scene
// builds the panel in this order; the race controller and the ship show and hide by it.

#include <cstddef>

namespace hover_race::crash_panel {

inline constexpr std::size_t kBackdrop = 0;
inline constexpr std::size_t kTitle = 1;
inline constexpr std::size_t kMessage = 2;
/// The buttons shown after a time-out (and hidden after a crash).
inline constexpr std::size_t kTimeOutButtons = 3;
/// The buttons shown after a crash.
inline constexpr std::size_t kCrashButtons = 4;

/// Entries of `OutOfRank_Crash`.
inline constexpr int kCrashTitle = 0;
inline constexpr int kOutOfRankTitle = 1;
inline constexpr int kOutOfTimeTitle = 2;

}  // namespace hover_race::crash_panel

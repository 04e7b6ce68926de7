#pragma once
// What the race manager tells the game around it (the race interface, the scene controller):
// every call has a default that does nothing, so a listener overrides only what it shows.
// Listeners are components; the race manager holds them by Ref and skips dead ones.

#include <string>

#include "engine/render/color.hpp"
#include "kits/racing/race_types.hpp"

namespace kits::racing {

class RaceListener {
 public:
  virtual ~RaceListener() = default;
  /// After every change of the race state.
  virtual void raceStateChanged(RaceState /*state*/) {}
  /// Countdown steps: "3", "2", "1", then "GO!" as the race starts (1 s apart).
  virtual void countdownStep(const std::string& /*value*/) {}
  /// A second after "GO!": the countdown's word has been read and can leave the screen.
  virtual void countdownCleared() {}
  /// Every racer is on the grid.
  virtual void racersSpawned() {}
  /// The player has crossed the finish line for the last time.
  virtual void playerFinishLine() {}
  /// The player's reward: currency amount, vehicle and track unlocks (empty when none).
  virtual void rewardText(const std::string& /*currency*/, const std::string& /*vehicle*/,
                          const std::string& /*track*/) {}
  /// The player is out of the race.
  virtual void failRace(const std::string& /*title*/, const std::string& /*reason*/) {}
  /// The player's race is over; `word` is what the race panel shows ("Finished", "Knocked Out").
  virtual void raceEnded(const std::string& /*word*/) {}
  /// A timed message (time trial and checkpoint news) and a drift message.
  virtual void raceInfo(const std::string& /*text*/, float /*seconds*/, const engine::Color& /*colour*/) {}
  virtual void driftInfo(const std::string& /*text*/, const engine::Color& /*colour*/) {}
  /// The race was paused (true) or resumed (false) by PauseRace.
  virtual void racePaused(bool /*paused*/) {}
  virtual void replayStarted() {}
};

}  // namespace kits::racing

#pragma once
// The race's time labels: one per lap, the player's final time and the running clock.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace hover_race {

class LapTimeUI : public engine::Component {
 public:
  /// One label per lap (scene).
  std::vector<engine::Ref<engine::Text>> lapTimeLabels;
  engine::Ref<engine::Text> finalTimeLabel;
  /// The running clock (the race's time so far); the time-limit scenes show the time left on it
  /// instead.
  engine::Ref<engine::Text> timer;
  /// The player's total race time in seconds; 0 until the player finishes.
  float playerfinalTime = 0;

  /// Lap `lap` (0-based) has run `lapTime` seconds so far.
  void SetLapTime(int lap, float lapTime);
  void SetFinalTime(float finalTime);
  std::string ConvertTimeToString(float seconds) const;

  void onCreate() override;

 private:
  // The time-limit scenes keep the time left on `timer`; resolved once from the scene's name.
  bool showsTimeLeft_ = false;
  // Each lap's time as last reported, for the race clock's sum.
  std::vector<float> lapTimes_;
};

}  // namespace hover_race

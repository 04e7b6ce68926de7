/*
 * Shows lap times, the final time and the race clock as text. SetLapTime stores the latest time of
 * one lap and rebuilds the clock from the sum of the stored laps, unless onCreate found a
 * time-limit scene, where RaceManager1 writes that label.
 */
#include "hover_race/race_order/lap_time_ui.hpp"

#include <numeric>

#include "core/shared_instance.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/race_time.hpp"

namespace hover_race {

void LapTimeUI::onCreate() {
  core::shareFirst(*this);
  showsTimeLeft_ = RaceManager1::isTimeLimitScene(world().activeScene().name());
  for (auto& label : lapTimeLabels)
    if (label) label->text.clear();
  if (finalTimeLabel) finalTimeLabel->text.clear();
  if (timer) timer->text.clear();
  lapTimes_.clear();
}

void LapTimeUI::SetLapTime(int lap, float lapTime) {
  if (lap < 0 || lap >= static_cast<int>(lapTimeLabels.size())) return;
  const std::string text = ConvertTimeToString(lapTime);
  if (auto& label = lapTimeLabels[static_cast<std::size_t>(lap)]) label->text = text;
  // The clock shows the race so far, every lap before this one and this one's run; the
  // time-limit scenes keep the time left on it instead.
  if (lapTimes_.size() < lapTimeLabels.size()) lapTimes_.resize(lapTimeLabels.size(), 0.0f);
  // Overwritten, not added to: reports of 4.9 and then 5.0 for one lap leave 5.0, and laps of 30,
  // 32 and 10 seconds put 72 on the clock.
  lapTimes_[static_cast<std::size_t>(lap)] = lapTime;
  if (timer && !showsTimeLeft_)
    timer->text = ConvertTimeToString(std::accumulate(lapTimes_.begin(), lapTimes_.end(), 0.0f));
}

// RaceManager1 reads playerfinalTime above 0 as the player having finished.
void LapTimeUI::SetFinalTime(float finalTime) {
  playerfinalTime = finalTime;
  if (finalTimeLabel) finalTimeLabel->text = ConvertTimeToString(finalTime);
}

std::string LapTimeUI::ConvertTimeToString(float seconds) const {
  return hover_race::ConvertTimeToString(seconds);
}

}  // namespace hover_race

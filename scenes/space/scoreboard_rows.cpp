/*
 * Counts the finished racers on the running race's scoreboard by scanning the rows of its race
 * order.
 */
#include "scenes/space/scoreboard_rows.hpp"

#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_order/race_manager1.hpp"

namespace scenes::space {

int filledScoreboardRows(const engine::World& world) {
  const auto* order = world.instance<hover_race::RaceManager1>();
  if (!order) return 0;
  int filled = 0;
  for (std::size_t i = 0; i < order->textRanks.size(); ++i) {
    const auto& row = order->textRanks[i];
    // A knocked-out racer's row holds a name but no finish.
    const bool out =
        i < order->time.size() && order->time[i] && order->time[i]->text == hover_race::RaceManager1::kOut;
    // A null row counts as unfilled; one missing its time text still counts, since `out` stays
    // false.
    if (row && row->text != kRowRunning && !out) ++filled;
  }
  return filled;
}

}  // namespace scenes::space

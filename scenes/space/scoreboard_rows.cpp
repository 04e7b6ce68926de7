#include "scenes/space/scoreboard_rows.hpp"

#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_order/race_manager1.hpp"

namespace scenes::space {

int filledScoreboardRows(const engine::World& world) {
  const auto* order = world.instance<hover_race::RaceManager1>();
  if (!order) return 0;
  int filled = 0;
  for (const auto& row : order->textRanks)
    if (row && row->text != kRowRunning) ++filled;
  return filled;
}

}  // namespace scenes::space

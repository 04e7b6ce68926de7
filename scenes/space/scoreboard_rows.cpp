/*
 * Counts the scoreboard rows whose text is no longer the placeholder, passing over rows that are
 * not set.
 */
#include "scenes/space/scoreboard_rows.hpp"

#include "engine/ui/text.hpp"
#include "hover_race/race_order/race_manager1.hpp"

namespace scenes::space {

int filledScoreboardRows() {
  const auto& order = hover_race::RaceManager1::Instance;
  if (!order) return 0;
  int filled = 0;
  for (const auto& row : order->textRanks)
    if (row && row->text != kRowRunning) ++filled;
  return filled;
}

}  // namespace scenes::space

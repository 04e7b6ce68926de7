/*
 * Rebuilds the ranked list from the registered racers on every update, sorts it, then writes each
 * racer's rank and the head counts back. Racers whose reference has gone null are left out, so
 * ranks stay consecutive.
 */
#include "kits/racing/rank_manager.hpp"

#include <algorithm>

#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"

namespace kits::racing {

void RankManager::onCreate() { world().shareFirst(*this); }

void RankManager::addRacer(RacerStatistics& racer) {
  racers.emplace_back(racer);
  // Ranks at once, so the new racer has a valid rank before the next frame.
  updateRanks();
}

void RankManager::onFrame() { updateRanks(); }

void RankManager::updateRanks() {
  ranked_.clear();
  for (const auto& r : racers)
    if (r) ranked_.push_back(r.get());
  const bool bySpeed =
      world().instance<RaceManager>() && world().instance<RaceManager>()->raceType == RaceType::SpeedTrap;
  // Sort keys: group (0 finished, 1 running, 2 knocked out), then within the group.
  auto group = [](const RacerStatistics* r) { return r->knockedOut ? 2 : r->finishedRace ? 0 : 1; };
  // Being stable, the sort leaves full ties in spawning order.
  std::stable_sort(ranked_.begin(), ranked_.end(), [&](const RacerStatistics* a, const RacerStatistics* b) {
    const int ga = group(a), gb = group(b);
    // Here a running racer with a record of 310 ranks ahead of a finished one with 290; finishing
    // only breaks equal records.
    if (bySpeed && ga != 2 && gb != 2) {
      if (a->speedRecord != b->speedRecord) return a->speedRecord > b->speedRecord;
      if (ga != gb) return ga < gb;
      return a->progress() > b->progress();
    }
    if (ga != gb) return ga < gb;
    if (ga == 0) return a->finishPosition < b->finishPosition;
    if (ga == 2) return a->knockOutOrder > b->knockOutOrder;
    return a->progress() > b->progress();
  });
  totalRacers = static_cast<int>(ranked_.size());
  currentRacers = 0;
  for (std::size_t i = 0; i < ranked_.size(); ++i) {
    ranked_[i]->rank = static_cast<int>(i) + 1;
    if (!ranked_[i]->knockedOut) ++currentRacers;
  }
}

}  // namespace kits::racing

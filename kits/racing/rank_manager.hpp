#pragma once
// Ranks the racers every frame: finished racers first in finishing order, then those still
// running by progress along the path nodes, then the knocked-out ones (the latest out first).
// In a speed-trap race the running and finished racers rank by speed record instead.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace kits::racing {

class RacerStatistics;

class RankManager : public engine::Component {
 public:
  /// Every racer on the grid, in spawning order.
  std::vector<engine::Ref<RacerStatistics>> racers;
  int totalRacers = 0;
  /// Racers not knocked out.
  int currentRacers = 0;

  void addRacer(RacerStatistics& racer);
  /// Racers in rank order (rank 1 first), as of the last update.
  const std::vector<RacerStatistics*>& rankedRacers() const { return ranked_; }
  /// Re-ranks now (also done every frame).
  void updateRanks();

  void onCreate() override;
  void onFrame() override;

 private:
  std::vector<RacerStatistics*> ranked_;
};

}  // namespace kits::racing

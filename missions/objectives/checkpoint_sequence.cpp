/*
 * Uses the shared CollectPoint both as the number of checkpoints taken and as the index of the
 * next one to show. The state belongs to the world, so onStart resets it for the new run.
 */
#include "missions/objectives/checkpoint_sequence.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"
#include "missions/level/level_state.hpp"

namespace missions {

CheckPointState& checkPointState(engine::World& world) { return world.global<CheckPointState>(); }

void CheckPoint_Sequence::onStart() {
  CheckPointState& state = checkPointState(world());
  state.CollectPoint = 0;
  state.Total_CheckPoint = static_cast<int>(CheckPOINT.size());
}

void CheckPoint_Sequence::onFrame() {
  const CheckPointState& state = checkPointState(world());
  // With three checkpoints, counts 0 to 2 show entries 0 to 2 and count 3 completes the level; an
  // empty list completes it on the first frame.
  if (state.CollectPoint < static_cast<int>(CheckPOINT.size())) {
    if (auto& next = CheckPOINT[static_cast<std::size_t>(state.CollectPoint)]) next->setActive(true);
    return;
  }
  LevelState& level = levelState(world());
  // Raises only 0 to 1, so any other state already set is kept.
  if (level.CHK_LEVEL_Complete == 0) level.CHK_LEVEL_Complete = 1;
}

}  // namespace missions

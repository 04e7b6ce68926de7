/*
 * Gives access to the LevelState the world holds and makes sure a level number that has a track is
 * played.
 */
#include "missions/level/level_state.hpp"

#include <fmt/format.h>

#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

LevelState& levelState(engine::World& world) { return world.global<LevelState>(); }

int checkedLevelNumber(engine::World& world, int trackCount) {
  const int level = world.prefs().getInt(keys::LVL_NO);
  if (level >= 1 && level <= trackCount) return level;
  world.log().warning(fmt::format("LVL_NO {} has no track: level 1 is played", level));
  // Written back so that later readers of LVL_NO agree with the level played.
  world.prefs().setInt(keys::LVL_NO, 1);
  return 1;
}

}  // namespace missions

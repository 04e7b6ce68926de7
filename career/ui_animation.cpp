/*
 * Lands the career menu on the level list, not the home panel, when the stored finish-race flag is
 * 1, and registers an operation that only logs the level it is given.
 */
#include "career/ui_animation.hpp"

#include "career/career_keys.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"

namespace career {

void UiAnimation::onCreate() {
  auto& prefs = world().prefs();
  if (prefs.getInt(keys::FinishRace) != 1) return;
  if (Home) Home->setActive(false);
  if (LevelSelect) LevelSelect->setActive(true);
  // Cleared once used, so the next creation leaves the panels alone.
  prefs.setInt(keys::FinishRace, 0);
}

void UiAnimation::registerOperations(engine::Operations& ops) {
  ops.add("levelSelection", &UiAnimation::levelSelection);
}

void UiAnimation::levelSelection(int level) { engine::log(std::to_string(level)); }

}  // namespace career

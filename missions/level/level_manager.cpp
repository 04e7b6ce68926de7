/*
 * Prepares a level at start from a fixed table. It settles the level number first, since the
 * track, the table row and the sky all depend on it. Time and reward then go into the shared level
 * state, and the sky into the render settings.
 */
#include "missions/level/level_manager.hpp"

#include <array>

#include "engine/game_object.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/world.hpp"
#include "missions/level/level_state.hpp"

namespace missions {

namespace {
// Row n - 1 holds level n, as seconds, coinMin, coinMax and sky.
constexpr std::array<Level_Manager::LevelSetup, kLevelCount> kSetups = {{
    {120, 250, 299, 0},
    {240, 370, 419, 1},
    {300, 450, 529, 0},
    {320, 550, 619, 1},
    {420, 650, 749, 0},
    {500, 800, 919, 1},
    {530, 925, 1049, 0},
    {540, 1100, 1299, 1},
    {550, 1320, 1499, 0},
    {600, 1500, 1799, 1},
}};
}  // namespace

// The level is clamped before indexing, so 0 reads the first row and 12 the last.
const Level_Manager::LevelSetup& Level_Manager::setupOf(int level) {
  return kSetups[static_cast<std::size_t>(std::clamp(level, 1, kLevelCount) - 1)];
}

void Level_Manager::onStart() {
  // An empty track list counts as full, so a scene without tracks still gets its time, reward and
  // sky.
  const int trackCount = Lvl_Track.empty() ? kLevelCount : static_cast<int>(Lvl_Track.size());
  const int level = checkedLevelNumber(world(), std::min(trackCount, kLevelCount));
  const std::size_t index = static_cast<std::size_t>(level - 1);
  if (index < Lvl_Track.size() && Lvl_Track[index]) Lvl_Track[index]->setActive(true);

  const LevelSetup& setup = setupOf(level);
  LevelState& state = levelState(world());
  state.timeLeft = setup.seconds;
  // The upper bound is exclusive, so the + 1 lets coinMax be drawn: level 1 gives 250 to 299.
  state.LVL_Coin = world().random().range(setup.coinMin, setup.coinMax + 1);
  if (static_cast<std::size_t>(setup.sky) < Sky.size() && Sky[static_cast<std::size_t>(setup.sky)])
    engine::renderSettings(world()).skybox = Sky[static_cast<std::size_t>(setup.sky)];
}

}  // namespace missions

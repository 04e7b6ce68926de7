/*
 * Runs one race from start to result without a player. It writes the race's prefs, loads the
 * scene, switches the autopilot on and steps frames while the commentary watches, then collects
 * the reward if the race was finished.
 */
#include "scenes/space/demo_race.hpp"

#include <fmt/format.h>

#include <ostream>

#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/race_commentary.hpp"
#include "scenes/space/race_levels.hpp"

namespace scenes::space {

namespace {}  // namespace

bool runDemoRace(engine::World& world, std::ostream& out, const DemoOptions& options) {
  const RaceLevel* level = findRaceLevel(options.scene);
  if (!level) {
    out << "No race scene \"" << options.scene << "\"\n";
    return false;
  }
  engine::PrefStore& prefs = world.prefs();
  prefs.setString("SelectedShip", options.ship);
  prefs.setString("UserName", options.pilot);
  prefs.setInt("Control", 0);  // touch steering: the autopilot works the steering axis
  for (int i = 0; i < 6; ++i) prefs.setInt("Reward" + std::to_string(i), kPlanetRewards[level->planet][i]);

  out << fmt::format("Hover race on {} (level {}), {} laps: {} flies {}\n", level->scene, level->level,
                     kRaceLaps, options.pilot, options.ship);
  if (!world.loadSceneNow(level->scene)) return false;
  setAutopilot(world, true);
  RaceCommentary commentary(out);
  const double end = world.time().unscaledTimePrecise() + options.maxSeconds;
  // Stops at whichever comes first: the commentary is done, the time limit passes or the world is
  // asked to quit.
  while (!commentary.done() && world.time().unscaledTimePrecise() < end && !world.quitRequested()) {
    world.runFrame();
    commentary.observe(world);
  }
  commentary.finish(world);
  setAutopilot(world, false);

  auto* game = world.instance<hover_race::GameManager>();
  // A race that is over with laps still to go, such as 2 of 3, does not count as finished.
  const bool finished = game && game->isGameOver && game->currentLap >= game->numberOfLaps;
  // The button is pressed and one more frame run before the prefs are read for the report.
  if (finished) {
    game->PauseAlertButton(3);  // the scoreboard's collect button
    world.runFrame();
    out << fmt::format("Collected: PlayAreaDiamond = {}, best place on level {} = {}\n",
                       prefs.getInt("PlayAreaDiamond"), level->level,
                       prefs.getInt("levelNo" + std::to_string(level->level) + "Position"));
  }
  return finished;
}

}  // namespace scenes::space

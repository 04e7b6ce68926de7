#include "scenes/space/race_commentary.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>
#include <ostream>

#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace scenes::space {

namespace {

// Once the player is through, the rest get this long (seconds of game time) to finish before
// the scoreboard is read as it stands.
constexpr float kStragglerSeconds = 90;
// Seconds of game time a new place must hold before it is told.
constexpr float kSteadySeconds = 2;

std::string textOf(const engine::Ref<engine::Text>& label) {
  return label ? label->plainText() : std::string();
}

}  // namespace

void RaceCommentary::observe(engine::World& world) {
  if (done_) return;
  const auto* game = world.instance<hover_race::GameManager>();
  const auto* order = world.instance<hover_race::RaceManager1>();
  const auto* companion = world.instance<hover_race::PlayAreaSoundManager>();
  if (!game || !order) return;

  if (companion) {
    const std::string count = textOf(companion->go);
    if (!count.empty() && count != countdown_)
      out_ << (count == "Go!" ? "Go!" : "Countdown: " + count) << '\n';
    countdown_ = count;
  }

  const std::string place = textOf(order->rankInAllPlayer);
  while (lapsTold_ < game->currentLap && lapsTold_ < static_cast<int>(game->lapTimes.size())) {
    const float lap = game->lapTimes[static_cast<std::size_t>(lapsTold_)];
    ++lapsTold_;
    out_ << fmt::format("Lap {} of {}: {}  place {}\n", lapsTold_, game->numberOfLaps,
                        order->ConvertTimeToString(lap), place.empty() ? "-" : place);
    place_ = place;
  }
  // The place label is worked out among the racers that reported in the last half second, so
  // it flickers; a change is told once it has held for a while.
  if (place != heldPlace_) {
    heldPlace_ = place;
    heldSince_ = world.time().time();
  }
  if (!game->isGameOver && !place.empty() && place != place_ &&
      world.time().time() - heldSince_ >= kSteadySeconds) {
    out_ << "Place: " << place << '\n';
    place_ = place;
  }
  if (game->isGameOver && !finishTold_) {
    const float total = std::accumulate(game->lapTimes.begin(), game->lapTimes.end(), 0.0f);
    out_ << fmt::format("Finish: {}  place {}\n", order->ConvertTimeToString(total),
                        place.empty() ? "-" : place);
    finishTold_ = true;
  }
  const bool boardShown = game->scoreBoard && game->scoreBoard->activeInHierarchy();
  if (boardShown && scoreBoardSince_ < 0) scoreBoardSince_ = world.time().time();
  // The board is complete once it holds every racer still in the race (knock-outs leave it
  // short of five).
  int stillIn = game->vehicleMovement && !game->playerEliminated ? 1 : 0;
  for (const auto& enemy : order->enemyList)
    if (enemy && enemy->activeInHierarchy()) ++stillIn;
  const int complete = std::min(stillIn, static_cast<int>(order->textRanks.size()));
  if (boardShown &&
      (filledScoreboardRows(world) >= complete || world.time().time() - scoreBoardSince_ > kStragglerSeconds))
    writeScoreBoard(world);
}

void RaceCommentary::finish(const engine::World& world) {
  if (!done_) writeScoreBoard(world);
}

void RaceCommentary::writeScoreBoard(const engine::World& world) {
  done_ = true;
  const auto* order = world.instance<hover_race::RaceManager1>();
  if (!order) return;
  out_ << "Scoreboard:\n";
  for (std::size_t i = 0; i < order->textRanks.size(); ++i) {
    const std::string name = textOf(order->textRanks[i]);
    const std::string time = i < order->time.size() ? textOf(order->time[i]) : "";
    const std::string reward = i < order->rewards.size() ? textOf(order->rewards[i]) : "";
    out_ << fmt::format("  {}. {:<16} {:<10} reward {}\n", i + 1, name, time, reward.empty() ? "0" : reward);
  }
}

}  // namespace scenes::space

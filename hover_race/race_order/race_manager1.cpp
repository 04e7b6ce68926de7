/*
 * Ranks the racers while they drive, gathers finish times, fills the scoreboard and runs the
 * countdown of the time-limit scenes. Progress comes in through Sum, which keeps one entry per
 * ship and refreshes the player's place; a repeating task empties that list so that it is rebuilt
 * from new reports. A second task collects the finish times and sorts them into timeStore1, and a
 * faster one paints the rows from timeStore1 and knockedOut. enemyList and randomNames are paired
 * by index, so neither may be reordered once onStart has filled them.
 */
#include "hover_race/race_order/race_manager1.hpp"

#include <algorithm>
#include <numeric>

#include "core/shared_instance.hpp"
#include "core/tags.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_order/finish_line.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_time.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace hover_race {

namespace {

// The fixed total in the place label: it reads "2/5" even after ships have left the race.
constexpr int kRacers = 5;
// An AI ship past the fourth in enemyList gets no drawn name and is shown under its object name.
constexpr int kDrawnNames = 4;

void setText(const engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// Null when the child is missing or carries no Text, so callers test the result before writing.
engine::Text* childText(engine::GameObject& parent, std::size_t index) {
  engine::Transform* child = parent.transform().child(index);
  return child ? child->gameObject().getComponent<engine::Text>() : nullptr;
}

}  // namespace

std::vector<std::string> RaceManager1::defaultPlayerNames() {
  return {"Angel",     "negatorri",   "Bunny Rabbit", "Super Stupid",   "CyberWarrior", "smallybells",
          "Dolly",     "Stolen King", "Zakhep",       "Innocent-heart", "Cyka_Bylat",   "Silent Eyes",
          "shimmer",   "Dredd",       "Kitty Melody", "Shadow",         "sugar",        "Pokie",
          "Honeycake", "silverboyp",  "Turnip King",  "Sarah",          "AdolfCritler", "Miss Kick",
          "Racer",     "Big Fart",    "Hot Babe"};
}

// LapTimeUI asks this too, so that only one of the two components writes the shared timer label; a
// scene added here changes both.
bool RaceManager1::isTimeLimitScene(std::string_view sceneName) {
  return sceneName == "Venus" || sceneName == "Earth" || sceneName == "Jupiter2";
}

std::string RaceManager1::ConvertTimeToString(float seconds) const {
  return hover_race::ConvertTimeToString(seconds);
}

void RaceManager1::onCreate() {
  core::shareFirst(*this);
  const std::string& scene = world().activeScene().name();
  // Resolved once, as onFrame tests it every frame.
  timeLimit_ = isTimeLimitScene(scene);
  if (FinishLine::isEliminationScene(scene)) {
    // The elimination races show no speed or lap count.
    if (GameManager* gm = world().instance<GameManager>(); gm && gm->shipUI) {
      if (gm->shipUI->currentSpeedText) gm->shipUI->currentSpeedText->gameObject().setActive(false);
      if (gm->shipUI->currentLapText) gm->shipUI->currentLapText->gameObject().setActive(false);
    }
  }
  for (auto& row : textRanks) setText(row, kRunning);
  for (auto& row : time) setText(row, kRunning);
}

void RaceManager1::onStart() {
  randomNames.clear();
  if (!playerNames.empty()) {
    // Each draw is independent, so two ships can end up with the same name. With no playerNames
    // the list stays empty and object names are used.
    for (int i = 0; i < kDrawnNames; ++i) {
      const int pick = world().random().range(0, static_cast<int>(playerNames.size()));
      randomNames.push_back(playerNames[static_cast<std::size_t>(pick)]);
    }
  }
  enemyList.clear();
  for (const auto& ship : allShips)
    if (ship && ship->gameObject().compareTag(core::tags::Enemy)) enemyList.emplace_back(ship->gameObject());

  const std::string& scene = world().activeScene().name();
  for (int place = 1; place <= 3; ++place) {
    // Without a SoundManager the three places show a reward of 0.
    const int reward =
        world().instance<SoundManager>() ? world().instance<SoundManager>()->rewardFor(scene, place) : 0;
    if (static_cast<std::size_t>(place - 1) < rewards.size())
      setText(rewards[place - 1], std::to_string(reward));
  }
  if (rewards.size() > 3) setText(rewards[3], "3");
  if (rewards.size() > 4) setText(rewards[4], "1");

  // The periods differ on purpose of use: rows are repainted every 0.1 s, but the finish times
  // behind them change only once a second, so a new finisher can take about a second to appear.
  invokeRepeating("ClearPositions", 0.5f, 0.5f, [this] { clearPositions(); });
  invokeRepeating("CollectFinishTimes", 1.0f, 1.0f, [this] { collectFinishTimes(); });
  invokeRepeating("RefreshScoreBoard", 0.1f, 0.1f, [this] { refreshScoreBoard(); });
}

void RaceManager1::onFrame() {
  if (timeLimit_) runTimeLimit();
}

// Adds up the racer's rank values, so {2, 7, 1} gives 10, and files the total as its progress; a
// higher total is further ahead. The entry is looked up by ship rather than by name, because names
// may repeat.
int RaceManager1::Sum(const std::vector<int>& rank, const std::string& name, Ship& racer) {
  const int sum = std::accumulate(rank.begin(), rank.end(), 0);
  auto it = std::find_if(playersPosition.begin(), playersPosition.end(),
                         [&](const RacerProgress& p) { return p.racer.get() == &racer; });
  if (it != playersPosition.end()) {
    it->name = name;
    it->sum = sum;
  } else {
    playersPosition.push_back(
        RacerProgress{engine::Ref<Ship>(racer), name, sum, racer.myplayer == MyPlayers::Player});
  }
  std::stable_sort(playersPosition.begin(), playersPosition.end(),
                   [](const RacerProgress& a, const RacerProgress& b) { return a.sum > b.sum; });
  showPlayerPlace();
  return sum;
}

// Returns 0 for a racer that has not finished, which callers must test before comparing times. An
// AI ship that has been deactivated also gives 0, even if it holds a time.
float RaceManager1::finishTimeOf(const Ship& racer) const {
  const engine::GameObject& ship = racer.gameObject();
  if (racer.myplayer == MyPlayers::Player) {
    const auto* lapUi = world().instance<LapTimeUI>();
    return lapUi ? lapUi->playerfinalTime : 0.0f;
  }
  const auto* pilot = ship.getComponent<AiController>();
  // As on the scoreboard: a time of a second or less is no finish.
  return pilot && ship.activeInHierarchy() && pilot->finalTimeFloat > 1 ? pilot->finalTimeFloat : 0.0f;
}

// Counts the racers ahead of the player and adds one; 0 means that no place can be given, either
// because the player was eliminated or because there is no progress entry to rank by.
int RaceManager1::playerPlace() const {
  const GameManager* gm = world().instance<GameManager>();
  if (gm && gm->playerEliminated) return 0;
  const Ship* player = nullptr;
  for (const RacerProgress& p : playersPosition)
    if (p.isPlayer) player = p.racer.get();
  // The progress list may just have been emptied by clearPositions, so the ship is then taken from
  // the controller; a finished player can be placed without any progress entry.
  if (!player && gm && gm->vehicleMovement) player = gm->vehicleMovement->gameObject().getComponent<Ship>();
  if (!player) return 0;
  const float playerTime = finishTimeOf(*player);
  // Every AI through the line before the player is ahead of it, whatever its progress reads
  // now (a finished ship laps on, its waypoint count starting over).
  int ahead = 0;
  for (const auto& enemy : enemyList) {
    const Ship* racer = enemy ? enemy->getComponent<Ship>() : nullptr;
    const float t = racer ? finishTimeOf(*racer) : 0.0f;
    // A player still racing has time 0 and is behind every finisher. With a player time of 62.0
    // and AI times of 58.5, 60.1 and 65.0, two are ahead and the place is 3. An equal time does
    // not push the player back.
    if (t > 0 && (playerTime <= 0 || t < playerTime)) ++ahead;
  }
  if (playerTime > 0) return ahead + 1;
  // Still racing: the racers not yet through rank by their progress.
  const auto own = std::find_if(playersPosition.begin(), playersPosition.end(),
                                [](const RacerProgress& p) { return p.isPlayer; });
  if (own == playersPosition.end()) return 0;
  // Ships already counted as finishers are skipped here, or they would count twice. With one
  // finisher, an own sum of 12 and running rivals at 14, 12 and 9, only the 14 is added, giving
  // place 3.
  for (const RacerProgress& p : playersPosition)
    if (!p.isPlayer && p.racer && p.sum > own->sum && p.racer->gameObject().activeInHierarchy() &&
        finishTimeOf(*p.racer) <= 0)
      ++ahead;
  return ahead + 1;
}

// A place of 0 leaves the label as it was, so it does not flicker when the progress list has just
// been emptied.
void RaceManager1::showPlayerPlace() {
  if (const int place = playerPlace(); place > 0)
    setText(rankInAllPlayer, std::to_string(place) + "/" + std::to_string(kRacers));
}

// Drops ships that no longer report; those still racing come back with their next call to Sum.
void RaceManager1::clearPositions() { playersPosition.clear(); }

void RaceManager1::collectFinishTimes() {
  timeStore.clear();
  timeStore1.clear();
  GameManager* gm = world().instance<GameManager>();
  // An eliminated player has no place in the standings.
  if (gm && gm->vehicleMovement && !gm->playerEliminated) {
    const float playerTime =
        world().instance<LapTimeUI>() ? world().instance<LapTimeUI>()->playerfinalTime : 0.0f;
    timeStore.push_back(RacerTime{engine::Ref<Ship>(gm->vehicleMovement->gameObject().getComponent<Ship>()),
                                  gm->finalShipName, playerTime, true});
  }
  // The index runs over the whole enemy list, skipped ships included, so a ship keeps the same
  // name whoever finishes first.
  for (std::size_t k = 0; k < enemyList.size(); ++k) {
    engine::GameObject* enemy = enemyList[k].get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    auto* pilot = enemy->getComponent<AiController>();
    if (!pilot || !(pilot->finalTimeFloat > 1)) continue;
    const std::string& name = k < randomNames.size() ? randomNames[k] : enemy->name();
    timeStore.push_back(
        RacerTime{engine::Ref<Ship>(enemy->getComponent<Ship>()), name, pilot->finalTimeFloat, false});
  }
  timeStore1 = timeStore;
  std::stable_sort(timeStore1.begin(), timeStore1.end(),
                   [](const RacerTime& a, const RacerTime& b) { return a.seconds < b.seconds; });
}

// Row index of the player in the sorted standings, limited to the rows the board has; -1 when the
// player is not among them.
int RaceManager1::playerRow() const {
  const std::size_t rows = std::min(timeStore1.size(), textRanks.size());
  for (std::size_t i = 0; i < rows; ++i)
    if (timeStore1[i].isPlayer) return static_cast<int>(i);
  return -1;
}

std::string RaceManager1::nameOf(const engine::GameObject& ship) const {
  if (ship.compareTag(core::tags::Player)) {
    const GameManager* gm = world().instance<GameManager>();
    return gm ? gm->finalShipName : ship.name();
  }
  for (std::size_t k = 0; k < enemyList.size(); ++k)
    if (enemyList[k].get() == &ship) return k < randomNames.size() ? randomNames[k] : ship.name();
  return ship.name();
}

// Must be called in the order the ships go out, since the board fills its bottom rows by that
// order. The 0 seconds are never shown: the row reads kOut instead.
void RaceManager1::racerKnockedOut(engine::GameObject& ship) {
  knockedOut.push_back(RacerTime{engine::Ref<Ship>(ship.getComponent<Ship>()), nameOf(ship), 0,
                                 ship.compareTag(core::tags::Player)});
}

void RaceManager1::refreshScoreBoard() {
  GameManager* gm = world().instance<GameManager>();
  // Once the player is through, the others finish at double speed.
  if (gm && gm->isGameOver) world().time().setTimeScale(2);
  const std::size_t rows = textRanks.size();
  for (std::size_t i = 0; i < rows; ++i) {
    // Finishers from the top, the knocked-out from the bottom (the first out last), and the
    // rows between read as still running, so a racer that left shows nowhere twice.
    const std::size_t fromBottom = rows - 1 - i;
    // With five rows, two entries in timeStore1 and one knocked-out ship, rows 0 and 1 show the
    // entries, row 4 the ship that is out, and rows 2 and 3 read as running. Should the two groups
    // meet, the standings win the row.
    if (i < timeStore1.size()) {
      setText(textRanks[i], timeStore1[i].name);
      if (i < time.size()) setText(time[i], ConvertTimeToString(timeStore1[i].seconds));
    } else if (fromBottom < knockedOut.size()) {
      setText(textRanks[i], knockedOut[fromBottom].name);
      if (i < time.size()) setText(time[i], kOut);
    } else {
      setText(textRanks[i], kRunning);
      if (i < time.size()) setText(time[i], kRunning);
    }
  }
  // A finished player's place no longer moves with the progress reports: it is its finish.
  if (gm && gm->isGameOver) showPlayerPlace();
  if (showRank && gm && gm->gameOverUI && gm->gameOverUI->activeInHierarchy()) {
    // The player's own row, once the standings hold the player's finish time.
    const int row = playerRow();
    // The standings may have been collected just before the final time was set and still hold 0
    // for the player. showRank then stays set and a later pass tries again; once filled, the
    // banner is not written a second time.
    if (row >= 0 && timeStore1[static_cast<std::size_t>(row)].seconds > 0) {
      showRank = false;
      if (engine::Text* finalTime = childText(*gm->gameOverUI, 1)) {
        LapTimeUI* lapTimes = world().instance<LapTimeUI>();
        finalTime->text =
            lapTimes && lapTimes->finalTimeLabel ? lapTimes->finalTimeLabel->text : std::string();
      }
      if (engine::Text* place = childText(*gm->gameOverUI, 2)) place->text = std::to_string(row + 1);
    }
  }
}

void RaceManager1::runTimeLimit() {
  GameManager* gm = world().instance<GameManager>();
  const bool over = gm && gm->isGameOver;
  // The countdown holds still once the player's race is over, so the label keeps the time that was
  // left.
  if (!over) {
    timeLeft -= world().time().deltaTime();
    if (auto* lapUi = world().instance<LapTimeUI>(); lapUi && lapUi->timer)
      // The last step overshoots zero; the clock stops at it rather than read negative.
      lapUi->timer->text = ConvertTimeToString(std::max(timeLeft, 0.0f));
  }
  // Exactly 0 does not yet count as out of time. The game time is stopped even without a
  // GameManager; only the controls and the end panel need one.
  if (timeLeft < 0) {
    world().time().setTimeScale(0);
    if (!gm) return;
    if (gm->raceControls) gm->raceControls->setEnabled(false);
    if (over)
      gm->Venus1Eliminate();
    else
      gm->RunOutOfTime();
  }
}

}  // namespace hover_race

/*
 * Drives one race from grid to replay through raceState, which setState changes and announces to
 * the listeners. onStart spawns the cars, and the countdown sequence then hands over to startRace,
 * which releases them. From there onFrame runs the clocks and respawn checks, while crossings,
 * checkpoints and speed traps arrive as calls for single racers. Both ways out, finishRacer and
 * knockOut, meet in endPlayerRace when the racer is the player. Releasing the cars, respawn checks
 * and last-place knock-outs walk the RankManager's racers, so they do nothing without that
 * instance.
 */
#include "kits/racing/race_manager.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/racer_driver.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_keys.hpp"
#include "kits/racing/racing_tags.hpp"
#include "kits/racing/rank_manager.hpp"
#include "kits/widgets/path_follower.hpp"

namespace kits::racing {

namespace {
const engine::Color kInfoGreen{0.2f, 1, 0.2f, 1};
const engine::Color kInfoWhite{1, 1, 1, 1};
}  // namespace

// --- time format --------------------------------------------------------------------------------

std::string RaceManager::FormatTime(float seconds) { return FormatHundredths(ShownHundredths(seconds)); }

// Rounds down to whole hundredths. 599.99f gives about 59998.999, the added 0.001 lifts that just
// past 59999, and FormatHundredths then writes 09:59:99.
long long RaceManager::ShownHundredths(float seconds) {
  // The negated test also turns NaN into 0, since NaN > 0 is false.
  if (!(seconds > 0)) seconds = 0;
  // A hair over, so a float just under a hundredth (599.99f is 599.98999) reads as written.
  return static_cast<long long>(std::floor(static_cast<double>(seconds) * 100.0 + 1e-3));
}

// A minute is 6000 hundredths, so 7523 splits into 1, 15 and 23 and reads 01:15:23.
std::string RaceManager::FormatHundredths(long long hundredths) {
  std::string text;
  engine::appendZeroPadded(text, hundredths / 6000, 2);
  text += ':';
  engine::appendZeroPadded(text, (hundredths / 100) % 60, 2);
  text += ':';
  engine::appendZeroPadded(text, hundredths % 100, 2);
  return text;
}

// Finds the fields from the end of the text, so minutes may have more than two digits while the
// other two fields have exactly two. 01:15:23 gives 75.23.
std::optional<float> RaceManager::parseTime(std::string_view text) {
  if (text.size() < 8 || text[text.size() - 3] != ':' || text[text.size() - 6] != ':') return std::nullopt;
  auto number = [](std::string_view part) -> std::optional<int> {
    int v = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first character it cannot use, so the end check rejects a part such
    // as 1x. It does accept a minus sign, hence the test for negatives.
    if (ec != std::errc() || end != part.data() + part.size() || v < 0) return std::nullopt;
    return v;
  };
  const auto m = number(text.substr(0, text.size() - 6));
  const auto s = number(text.substr(text.size() - 5, 2));
  const auto c = number(text.substr(text.size() - 2, 2));
  if (!m || !s || !c || *s >= 60) return std::nullopt;
  return static_cast<float>(*m * 60 + *s) + static_cast<float>(*c) / 100.0f;
}

// --- lifecycle ------------------------------------------------------------------------------------

void RaceManager::onCreate() {
  world().shareFirst(*this);
  if (loadRaceSettings) readPrefs();
}

void RaceManager::readPrefs() {
  engine::PrefStore& prefs = world().prefs();
  // Applies a stored number only if its key exists and it lies within lo to hi, both included. The
  // check precedes the enum casts, so a bad stored difficulty cannot become an index into
  // followerSpeeds.
  auto intKey = [&](std::string_view key, int lo, int hi, auto apply) {
    if (!prefs.hasKey(key)) return;
    const int v = prefs.getInt(key);
    if (v < lo || v > hi) {
      engine::logWarning(fmt::format("RaceManager: \"{}\" = {} is outside {}..{}; keeping the scene's value",
                                     key, v, lo, hi));
      return;
    }
    apply(v);
  };
  intKey(keys::RaceType, 0, kRaceTypeCount - 1, [&](int v) { raceType = static_cast<RaceType>(v); });
  intKey(keys::AiDifficulty, 0, 3, [&](int v) { aiDifficulty = static_cast<AiDifficulty>(v); });
  intKey(keys::RaceLaps, 1, 99, [&](int v) { totalLaps = v; });
  intKey(keys::AiCount, 0, 31, [&](int v) { opponentCount = v; });
  if (const std::string name = prefs.getString(keys::PlayerName); !name.empty()) playerName = name;
}

void RaceManager::onStart() {
  // Listeners hear racersSpawned before the StartingGrid state. If the racers were spawned
  // earlier, spawned_ turns this call into a no-op.
  SpawnRacers();
  setState(RaceState::StartingGrid);
  if (autoStartRace) StartCountdown(autoStartDelay);
}

void RaceManager::onDestroy() { world().clearInstance(*this); }

void RaceManager::registerOperations(engine::Operations& ops) {
  ops.add("PauseRace", &RaceManager::PauseRace);
  ops.add("StartCountdown", &RaceManager::StartCountdown);
  ops.add("RespawnPlayer", &RaceManager::RespawnPlayer);
  ops.add("StartReplay", &RaceManager::StartReplay);
  ops.add("StopReplay", &RaceManager::StopReplay);
}

// Components that are not RaceListeners are ignored. Duplicates are kept, so a listener added
// twice hears each event twice.
void RaceManager::addListener(engine::Component& listener) {
  if (!dynamic_cast<RaceListener*>(&listener)) return;
  listeners_.emplace_back(listener);
}

template <class Fn>
void RaceManager::notify(Fn&& fn) {
  // A listener may add another or end the scene; walk a copy.
  const auto snapshot = listeners_;
  for (const auto& ref : snapshot)
    if (auto* l = dynamic_cast<RaceListener*>(ref.get())) fn(*l);
}

void RaceManager::setState(RaceState state) {
  // Assigned before notifying, so a listener that reads raceState sees the new value.
  raceState = state;
  notify([state](RaceListener& l) { l.raceStateChanged(state); });
}

// --- grid ---------------------------------------------------------------------------------------

engine::GameObject* RaceManager::spawnRacer(const engine::Template& car, int slot, const std::string& name,
                                            bool isPlayer) {
  // The slot must lie within spawnPoints, which SpawnRacers ensures by capping the opponents. An
  // empty reference yields no car.
  const engine::GameObject* point = spawnPoints[static_cast<std::size_t>(slot)].get();
  if (!point) return nullptr;
  engine::GameObject* racer =
      world().instantiate(car, point->transform().position(), point->transform().rotation());
  if (!racer) return nullptr;
  if (isPlayer) racer->setTag(tags::Player);
  auto* stats = racer->getComponent<RacerStatistics>();
  if (!stats) stats = &racer->addComponent<RacerStatistics>();
  stats->racerName = name;
  if (stats->vehicleName.empty()) stats->vehicleName = car.name;
  stats->checkpoints = checkpointCount;
  stats->aimAtNextNode();
  if (auto* follower = racer->getComponent<kits::widgets::PathFollower>(); follower && !isPlayer) {
    const engine::Vec2 pace = followerSpeeds[static_cast<std::size_t>(aiDifficulty)];
    follower->speed = world().random().range(pace.x, pace.y);
  }
  // Registration puts the car in the list that balanceOpponents, startRace and the respawn checks
  // walk.
  if (auto* rankManager = world().instance<RankManager>()) rankManager->addRacer(*stats);
  return racer;
}

void RaceManager::SpawnRacers() {
  if (spawned_) return;
  // Set before the checks below, so a spawn that fails for lack of slots or a player car is not
  // tried again.
  spawned_ = true;
  if (spawnPoints.empty()) {
    engine::logError("RaceManager: no grid slots; no racers spawned");
    return;
  }
  if (!playerCar) {
    engine::logError("RaceManager: no player car set; the race has no player");
  } else if (engine::GameObject* p = spawnRacer(playerCar, 0, playerName, true)) {
    player = engine::Ref<engine::GameObject>(p);
  }
  // Slot 0 stays reserved for the player even if no player car spawned: 5 opponents wanted on 4
  // slots gives 3. An empty car list gives 0, which also keeps the modulo in the loop from
  // dividing by zero.
  const int opponents = isSoloRace(raceType) || opponentCars.empty()
                            ? 0
                            : std::min(opponentCount, static_cast<int>(spawnPoints.size()) - 1);
  for (int i = 0; i < opponents; ++i) {
    // Names, like the cars below, repeat in turn: with the 7 default names the eighth opponent
    // gets the first one again.
    const std::string name = opponentNames.empty()
                                 ? fmt::format("Racer {}", i + 1)
                                 : opponentNames[static_cast<std::size_t>(i) % opponentNames.size()];
    if (engine::GameObject* o =
            spawnRacer(opponentCars[static_cast<std::size_t>(i) % opponentCars.size()], i + 1, name, false)) {
      o->setTag(std::string(tags::Opponent));
      if (RacerDriver* driver = findDriver(*o)) driver->SetDifficulty(aiDifficulty);
    }
  }
  balanceOpponents();
  if (auto* rankManager = world().instance<RankManager>())
    for (const auto& r : rankManager->racers)
      if (r) initializeLabels(r->gameObject());
  notify([](RaceListener& l) { l.racersSpawned(); });
}

// Once per race, right after spawning: the opponents' cars are matched to the player's, then the
// player's engine gets its bonus.
void RaceManager::balanceOpponents() {
  CarController* own = player ? player->getComponent<CarController>() : nullptr;
  if (!own) return;
  if (auto* rankManager = world().instance<RankManager>())
    for (const auto& r : rankManager->racers) {
      auto* car = r ? r->gameObject().getComponent<CarController>() : nullptr;
      if (!car || car == own) continue;
      car->topSpeed = own->topSpeed + 5;
      // Built on the player's torque before the bonus below. With 2000, opponents land between
      // 3250 and 3400, and the player ends at 3000 with the default bonus; adding the bonus first
      // would raise the opponents by it too.
      car->engineTorque = own->engineTorque + static_cast<float>(world().random().range(250, 400)) + 1000;
    }
  own->engineTorque += playerTorqueBonus;
}

RacerStatistics* RaceManager::playerStatistics() const {
  return player ? player->getComponent<RacerStatistics>() : nullptr;
}

// --- countdown and start ------------------------------------------------------------------------------

namespace {
// How long "GO!" stays up once the race has started (seconds of game time).
constexpr float kGoShownSeconds = 1.0f;
}  // namespace

void RaceManager::StartCountdown(float delay) {
  // countingDown_ covers the time up to the start and raceStarted the time after it, so a race
  // gets a single countdown.
  if (countingDown_ || raceStarted) return;
  countingDown_ = true;
  startSequence("Countdown", countdown(delay));
}

// With a delay of 1 and countdownFrom at 3, the steps come at 1, 2 and 3 seconds, the start at 4
// and the clearing at 5. A countdownFrom of 0 goes straight to the start.
engine::Sequence RaceManager::countdown(float delay) {
  if (delay > 0) co_await engine::wait(delay);
  for (int n = countdownFrom; n >= 1; --n) {
    const std::string step = std::to_string(n);
    notify([&step](RaceListener& l) { l.countdownStep(step); });
    co_await engine::wait(1.0f);
  }
  notify([](RaceListener& l) { l.countdownStep("GO!"); });
  startRace();
  co_await engine::wait(kGoShownSeconds);
  notify([](RaceListener& l) { l.countdownCleared(); });
}

void RaceManager::startRace() {
  raceStarted = true;
  countingDown_ = false;
  if (world().instance<RankManager>()) {
    for (const auto& r : world().instance<RankManager>()->racers) {
      if (!r) continue;
      engine::GameObject& racer = r->gameObject();
      // A racer may have a controller, a path follower, a driver or a mix, so each is looked up
      // and released on its own.
      if (auto* car = racer.getComponent<CarController>()) car->canControl = true;
      if (auto* follower = racer.getComponent<kits::widgets::PathFollower>()) follower->Play();
      if (RacerDriver* driver = findDriver(racer)) driver->GoStarightAi();
    }
  }
  // Both clocks are filled before the state turns to Racing; with checkpointTimer still at 0,
  // onFrame would knock the player out on its first racing frame.
  checkpointTimer = initialCheckpointTime;
  eliminationCounter = eliminationTime;
  setState(RaceState::Racing);
}

// --- racing -------------------------------------------------------------------------------------------

void RaceManager::onFrame() {
  const float dt = world().time().deltaTime();
  // Playback replaces the whole frame, so no respawn, race clock or recording runs while the
  // player's car is moved along its path.
  if (raceState == RaceState::Replay) return playReplay(dt);
  // The opponents race on after the player's race has ended.
  if (raceRunning()) {
    respawnFallenRacers();
    respawnSlowRacers();
  }
  // Recording and the timed rules below end with the player's race, unlike the respawn checks
  // above.
  if (raceState != RaceState::Racing) return;
  recordReplay(dt);
  if (raceType == RaceType::Checkpoints) {
    checkpointTimer -= dt;
    if (checkpointTimer <= 0) {
      checkpointTimer = 0;
      // Knocking the player out moves the state to KnockedOut, so this branch is not reached again
      // on the next frame.
      if (RacerStatistics* p = playerStatistics(); p && !p->finishedRace && !p->knockedOut)
        knockOut(*p, "You ran out of time");
    }
  } else if (raceType == RaceType::Elimination) {
    eliminationCounter -= dt;
    if (eliminationCounter <= 0) {
      // Refilled before the knock-out, so the next round gets the full time even if nobody is
      // removed.
      eliminationCounter = eliminationTime;
      knockOutLast("You were the last racer when the clock ran out");
    }
  }
}

// Checks that the lap was really driven, closes it, then finishes the racer or applies the
// knock-out rule. With 20 nodes, a racer on lap 2 needs at least 39 passed nodes, so crossing the
// line back and forth earns nothing.
void RaceManager::racerCrossedFinish(RacerStatistics& racer) {
  const int nodes = static_cast<int>(pathNodes.size());
  // The lap counts once every node of it is behind the racer (the last one stands at the line
  // itself, so it may be passed a moment after the crossing).
  if (nodes > 0 && racer.nodesPassed < racer.lap * nodes - 1) return;
  // Judged before completeLap, to compare the lap just driven with the earlier best. A best of 0
  // or less means none yet, so a first lap counts as a new best.
  const bool wasBest = racer.bestLapSeconds <= 0 || racer.lapSeconds < racer.bestLapSeconds;
  racer.completeLap();
  if (racer.isPlayer()) {
    saveBestLap(racer);
    if (raceType == RaceType::TimeTrial && wasBest)
      notify([&](RaceListener& l) { l.raceInfo("New Best Lap " + racer.bestLapTime, 2, kInfoGreen); });
  }
  // lap is the one being driven, so it exceeds totalLaps once the last is done. Returning here
  // means a finishing racer triggers no lap knock-out.
  if (racer.lap > totalLaps) {
    finishRacer(racer);
    return;
  }
  if (raceType == RaceType::LapKnockout && world().instance<RankManager>()) {
    world().instance<RankManager>()->updateRanks();
    const int lapsDone = racer.lap - 1;
    // Only the first racer to reach a new lap count triggers a knock-out. The leader ending lap 1
    // raises leaderLapsDone_ from 0 to 1; the next racer compares 1 with 1 and changes nothing.
    if (lapsDone > leaderLapsDone_) {
      leaderLapsDone_ = lapsDone;
      knockOutLast("You were the last racer at the end of the lap");
    }
  }
}

void RaceManager::racerPassedCheckpoint(RacerStatistics& racer) {
  ++racer.checkpoint;
  if (raceType == RaceType::Checkpoints && racer.isPlayer()) {
    checkpointTimer += checkpointTimeBonus;
    notify([&](RaceListener& l) {
      l.raceInfo(fmt::format("Checkpoint! +{} seconds", static_cast<int>(checkpointTimeBonus)), 2,
                 kInfoWhite);
    });
  }
}

void RaceManager::racerMetSpeedTrap(RacerStatistics& racer, float mph) {
  if (raceType != RaceType::SpeedTrap) return;
  // Record and message round alike, so 87.5 adds 88 and shows 88.
  racer.speedRecord += std::round(mph);
  if (racer.isPlayer())
    notify([&](RaceListener& l) {
      l.raceInfo(fmt::format("Speed Trap: {} mph", std::lround(mph)), 2, kInfoWhite);
    });
}

void RaceManager::tellDrift(const std::string& text, const engine::Color& colour) {
  notify([&](RaceListener& l) { l.driftInfo(text, colour); });
}

void RaceManager::finishRacer(RacerStatistics& racer) {
  // Places start at 1 in order of arrival. A racer left alone by knockOutLast also takes its place
  // here.
  racer.markFinished(++finishers_);
  // A finished car rolls to a stop under light brakes.
  if (auto* car = racer.gameObject().getComponent<CarController>()) car->canControl = false;
  leaveTheRace(racer.gameObject());
  if (!racer.isPlayer()) return;
  notify([](RaceListener& l) { l.playerFinishLine(); });
  endPlayerRace("Finished");
}

// A car that finished or went out stops on the racing line, often just past the finish line,
// where the racers still running on a later lap meet it: held there by its brakes, it would
// hold them up for good (they respawn behind it and run into it again). It stays where it
// stopped, for the camera and the results, but no longer collides with other cars.
void RaceManager::leaveTheRace(engine::GameObject& car) {
  // An infinite duration gives the exemption no end, unlike the respawnGhostSeconds used in
  // RespawnRacer.
  if (auto* body = car.getComponent<engine::Rigidbody>())
    world().physics().ignoreBodyCollisionsFor(*body, std::numeric_limits<float>::infinity());
}

// The new order number is one above the highest given so far, so the first racer out gets 1 and
// the third gets 3. There is no guard against a racer already out or finished; callers check that
// first.
void RaceManager::knockOut(RacerStatistics& racer, const std::string& reason) {
  int order = 0;
  if (world().instance<RankManager>())
    for (const auto& r : world().instance<RankManager>()->racers)
      if (r && r->knockedOut) order = std::max(order, r->knockOutOrder);
  racer.markKnockedOut(order + 1);
  engine::GameObject& object = racer.gameObject();
  if (auto* car = object.getComponent<CarController>()) car->canControl = false;
  if (auto* follower = object.getComponent<kits::widgets::PathFollower>()) follower->Pause();
  leaveTheRace(object);
  if (!racer.isPlayer()) return;
  notify([&](RaceListener& l) { l.failRace("Knocked Out", reason); });
  endPlayerRace("Knocked Out");
}

void RaceManager::knockOutLast(const std::string& reason) {
  if (!world().instance<RankManager>()) return;
  RankManager& ranks = *world().instance<RankManager>();
  // The order must be current here: the loop walks the ranking and keeps the final racer still
  // running as the one to go.
  ranks.updateRanks();
  RacerStatistics* last = nullptr;
  int running = 0;
  for (RacerStatistics* r : ranks.rankedRacers()) {
    if (r->finishedRace || r->knockedOut) continue;
    last = r;
    ++running;
  }
  // With fewer than two still running, nobody is knocked out, so this rule cannot empty the race.
  if (!last || running < 2) return;
  knockOut(*last, reason);
  // From 2 running, one is left and is finished below as the winner; from 3, two race on.
  ranks.updateRanks();
  // The one racer left wins.
  if (running - 1 == 1)
    for (RacerStatistics* r : ranks.rankedRacers())
      if (!r->finishedRace && !r->knockedOut) finishRacer(*r);
}

// Listeners get the reward first, then the closing word, and the new state last, after the ranks
// have been refreshed.
void RaceManager::endPlayerRace(const std::string& word) {
  RacerStatistics* p = playerStatistics();
  // Places count from 1 and raceRewards from 0: with three rewards, place 3 reads index 2 and
  // place 4 gets no reward message.
  if (p && p->finishedRace && p->finishPosition >= 1 &&
      static_cast<std::size_t>(p->finishPosition) <= raceRewards.size()) {
    const RaceReward& reward = raceRewards[static_cast<std::size_t>(p->finishPosition) - 1];
    const std::string currency = reward.currency > 0 ? std::to_string(reward.currency) : "";
    notify([&](RaceListener& l) { l.rewardText(currency, reward.vehicleUnlock, reward.trackUnlock); });
  }
  notify([&word](RaceListener& l) { l.raceEnded(word); });
  if (auto* rankManager = world().instance<RankManager>()) rankManager->updateRanks();
  setState(p && p->knockedOut ? RaceState::KnockedOut : RaceState::Complete);
}

// Runs after each counted player lap but writes only an improvement. Stored text is rounded down
// to hundredths, so a lap of 75.234 does not replace 01:15:23, which reads back as 75.23.
void RaceManager::saveBestLap(const RacerStatistics& racer) {
  if (racer.bestLapSeconds <= 0) return;
  const std::string key = keys::bestTimeKey(world().activeScene().name());
  engine::PrefStore& prefs = world().prefs();
  const std::optional<float> stored = parseTime(prefs.getString(key));
  // A missing or unreadable time counts as no record and is overwritten.
  if (!stored || racer.bestLapSeconds < *stored) prefs.setString(key, FormatTime(racer.bestLapSeconds));
}

// --- pause and respawn ----------------------------------------------------------------------------------

void RaceManager::PauseRace() {
  if (raceState == RaceState::Paused) {
    world().time().setTimeScale(1);
    setState(pausedFrom_);
    notify([](RaceListener& l) { l.racePaused(false); });
  } else if (raceState == RaceState::Racing || raceState == RaceState::StartingGrid) {
    // Remembered so that resuming during the countdown returns to the grid state and not to
    // Racing.
    pausedFrom_ = raceState;
    world().time().setTimeScale(0);
    setState(RaceState::Paused);
    notify([](RaceListener& l) { l.racePaused(true); });
  }
}

void RaceManager::KnockOutRacer(engine::GameObject& racer, const std::string& reason) {
  auto* stats = racer.getComponent<RacerStatistics>();
  // knockOut would give a repeated racer a new order number and end the player's race twice, so
  // such calls stop here.
  if (!stats || stats->finishedRace || stats->knockedOut || !raceStarted) return;
  knockOut(*stats, reason);
}

void RaceManager::RespawnPlayer() {
  if (player) RespawnRacer(*player);
}

// A car that has gone over a wall or off the edge of the track falls without end: it is put back
// on the track at its last passed node.
// Opponents go back through their driver, which resets its own state with the car.
void RaceManager::respawnFallenRacers() {
  auto* rankManager = world().instance<RankManager>();
  if (!rankManager || pathNodes.empty()) return;
  const int n = static_cast<int>(pathNodes.size());
  for (const auto& r : rankManager->racers) {
    if (!r || r->finishedRace || r->knockedOut) continue;
    // A racer that has passed no node, or holds an index outside the path, is measured against the
    // last node.
    const int at = r->lastPassedNode >= 0 && r->lastPassedNode < n ? r->lastPassedNode : n - 1;
    const engine::GameObject* node = pathNodes[static_cast<std::size_t>(at)].get();
    engine::GameObject& racer = r->gameObject();
    // Height is compared with the racer's own node, so tracks with hills work. At the default 15,
    // a node at height 10 means a respawn below -5.
    if (!node || racer.transform().position().y >= node->transform().position().y - respawnBelowTrack)
      continue;
    if (RacerDriver* driver = findDriver(racer))
      driver->RespawnRacer();
    else
      RespawnRacer(racer);
  }
}

// The kit's too-slow check: an opponent that has made no progress along the path for a while goes
// back through its driver, which resets its own state with the car. The player has its own
// respawn control.
void RaceManager::respawnSlowRacers() {
  auto* rankManager = world().instance<RankManager>();
  if (!rankManager || pathNodes.empty() || tooSlowSeconds <= 0) return;
  for (const auto& r : rankManager->racers) {
    // Finished and knocked-out cars stand still on purpose, so they must not count as slow.
    if (!r || r->isPlayer() || r->finishedRace || r->knockedOut || r->secondsSinceNode < tooSlowSeconds)
      continue;
    if (RacerDriver* driver = findDriver(r->gameObject())) driver->RespawnRacer();
  }
}

void RaceManager::RespawnRacer(engine::GameObject& racer) {
  if (pathNodes.empty()) return;
  auto* stats = racer.getComponent<RacerStatistics>();
  const int n = static_cast<int>(pathNodes.size());
  const int at = stats && stats->lastPassedNode >= 0 ? stats->lastPassedNode : n - 1;
  const engine::GameObject* node = pathNodes[static_cast<std::size_t>(at)].get();
  // The modulo wraps from the last node to the first, so a car put back at the finish line faces
  // into the next lap.
  const engine::GameObject* next = pathNodes[static_cast<std::size_t>((at + 1) % n)].get();
  if (!node || !next) return;
  const engine::Vec3 from = node->transform().position();
  // Height is removed from the direction, so the car is set level even when the next node is
  // higher or lower. The half-unit lift below places it above the node.
  const engine::Vec3 ahead = engine::projectOnPlane(next->transform().position() - from, engine::kUp);
  racer.transform().setPositionAndRotation(from + engine::Vec3(0, 0.5f, 0),
                                           engine::lookRotation(engine::normalized(ahead), engine::kUp));
  if (auto* body = racer.getComponent<engine::Rigidbody>(); body && !body->isKinematic()) {
    // Without this the car would carry its old speed and spin into the new position.
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    world().physics().ignoreBodyCollisionsFor(*body, respawnGhostSeconds);
  }
  if (stats) {
    stats->goingWrongway = false;
    // A stale value would still exceed tooSlowSeconds and mark the car as slow again on the next
    // check.
    stats->secondsSinceNode = 0;
    stats->aimAtNextNode();
  }
}

}  // namespace kits::racing

namespace kits::racing {

// --- replay -----------------------------------------------------------------------------------------

void RaceManager::recordReplay(float dt) {
  RacerStatistics* p = playerStatistics();
  if (!p || p->finishedRace || p->knockedOut) return;
  replayClock_ += dt;
  // The first pose is stored at once because the recording is empty; later ones wait until
  // replaySampleSeconds has built up.
  if (!replay_.empty() && replayClock_ < replaySampleSeconds) return;
  replayClock_ = 0;
  replay_.push_back({player->transform().position(), player->transform().rotation()});
}

void RaceManager::StartReplay() {
  // Playback needs two samples: with one, its length would be 0 and the unsigned size minus 2
  // would wrap around.
  if (raceState != RaceState::Complete || replay_.size() < 2 || !player) return;
  // A kinematic body is not moved by forces or gravity, so physics does not pull the car off the
  // recorded poses.
  if (auto* body = player->getComponent<engine::Rigidbody>()) body->setIsKinematic(true);
  // The clock is shared with recording and may still hold part of a sample interval.
  replayClock_ = 0;
  replayProgress = 0;
  setState(RaceState::Replay);
  notify([](RaceListener& l) { l.replayStarted(); });
}

// Reached from playReplay at the end or as an operation to stop early. The samples are kept, so
// StartReplay can run again.
void RaceManager::StopReplay() {
  if (raceState != RaceState::Replay) return;
  replayProgress = 1;
  setState(RaceState::Complete);
}

// Blends the two samples around the current time. With 101 samples at 0.1 s the length is 10 s; at
// 2.55 s progress is 0.255 and at is 25.5, so samples 25 and 26 mix half and half.
void RaceManager::playReplay(float dt) {
  if (!player) return StopReplay();
  replayClock_ += dt;
  const float length = replaySampleSeconds * static_cast<float>(replay_.size() - 1);
  replayProgress = engine::clamp01(replayClock_ / length);
  const float at = replayProgress * static_cast<float>(replay_.size() - 1);
  // At the very end at is 100 and has no following sample; the cap gives index 99 with t at 1,
  // which is the last pose.
  const std::size_t i = std::min(replay_.size() - 2, static_cast<std::size_t>(at));
  const float t = at - static_cast<float>(i);
  player->transform().setPositionAndRotation(
      engine::lerpUnclamped(replay_[i].position, replay_[i + 1].position, t),
      glm::slerp(replay_[i].rotation, replay_[i + 1].rotation, t));
  if (replayProgress >= 1) StopReplay();
}

}  // namespace kits::racing

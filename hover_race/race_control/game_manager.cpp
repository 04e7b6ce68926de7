/*
 * Runs the player's side of a race scene from intro to payout. onCreate switches on the selected
 * ship and puts the scene in its starting state; raceClock, a sequence started on enable, waits
 * for the start signal and sizes lapTimes; onFrame then adds game time to the slot of the running
 * lap. PlayerCompletedLap moves on to the next slot, and after the last lap endPlayerRace stops
 * the ship before SetScoreBoard shows the result. Nitro and shield share one path, useStock and
 * coolDownTick, told apart by a flag. Stocks, balance, best places and ship condition are kept in
 * the PrefStore.
 */
#include "hover_race/race_control/game_manager.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <numeric>

#include "core/scene_names.hpp"
#include "core/shared_instance.hpp"
#include "engine/animation/timeline.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/crash_panel.hpp"
#include "hover_race/race_control/currency.hpp"
#include "hover_race/race_control/race_keys.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "hover_race/sound/sound_events.hpp"
#include "hover_race/sound/sound_manager.hpp"

namespace hover_race {

namespace {

// Where the intro timeline jumps when the player skips it: just before "Go!".
constexpr double kSkipDemoTime = 11.0;
constexpr float kWarpSpeed = 50;

// Scene references may be left unset, so a missing object is skipped instead of being an error.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

engine::GameObject* child(engine::GameObject& parent, std::size_t index) {
  engine::Transform* t = parent.transform().child(index);
  return t ? &t->gameObject() : nullptr;
}

void setChildActive(engine::GameObject* parent, std::size_t index, bool active) {
  if (!parent) return;
  if (engine::GameObject* c = child(*parent, index)) c->setActive(active);
}

// The picture on a stock button's child 1, lit while the button can be used.
void setButtonPicture(const engine::Ref<engine::Button>& button, bool lit) {
  if (!button) return;
  engine::GameObject* picture = child(button->gameObject(), 1);
  if (!picture) return;
  if (auto* graphic = picture->getComponent<engine::Graphic>()) graphic->setEnabled(lit);
}

// The ship's own effects component, else the shared one.
VehicleAVFX* effectsOf(const engine::World& world, const engine::Ref<VehicleMovement>& ship) {
  // The ship's own component comes first because the shared instance may belong to a different
  // ship.
  if (ship)
    if (auto* fx = ship->gameObject().getComponent<VehicleAVFX>()) return fx;
  return world.instance<VehicleAVFX>();
}

}  // namespace

// --- set-up ---------------------------------------------------------------------------------------

void GameManager::onCreate() {
  core::shareFirst(*this);
  engine::PrefStore& prefs = world().prefs();

  if (prefs.getInt(keys::firsttimeNotShow) == 0) {
    if (beforeGameStart) setChildActive(beforeGameStart.get(), 1, false);
    prefs.setInt(keys::firsttimeNotShow, keys::kDone);
  }

  if (levelNo) levelNo->text = std::to_string(CurrentLevel);
  if (Totallaps) Totallaps->text = std::to_string(numberOfLaps);
  // Two levels per planet: 1-2, 3-4, 5-6, 7-8, 9-10.
  if (CurrentLevel >= 1 && CurrentLevel <= 10 && planetName) {
    // Integer division pairs the levels: 7 and 8 give 6 / 2 and 7 / 2, both 3. If allPlanet is
    // shorter than that, the sprite stays as it is.
    const auto pick = static_cast<std::size_t>((CurrentLevel - 1) / 2);
    if (pick < allPlanet.size()) planetName->sprite = allPlanet[pick];
  }

  // Pause sets both of these to 0 and RunOutOfTime stops the time, so a race sets them to 1 itself
  // instead of relying on how the last one ended.
  world().audio().setListenerVolume(1);
  world().time().setTimeScale(1);
  prefs.setString(keys::CurrentScene, world().activeScene().name());

  setActive(warpSystem, false);
  // These flags alone start no cool-down: coolDownTick runs only after useStock has scheduled it,
  // and useStock sets the flag again.
  shieldBool = true;
  nitroBool = true;

  const std::string selected = prefs.getString(keys::SelectedShip);
  bool found = false;
  // The search does not stop at a match. Should names repeat, each matching ship is switched on
  // and the last one supplies vehicleMovement and the stored index. Ships that don't match are
  // left as the scene has them.
  for (std::size_t i = 0; i < allShips.size(); ++i) {
    engine::GameObject* ship = allShips[i].get();
    if (!ship || ship->name() != selected) continue;
    ship->setActive(true);
    finalShipName = prefs.getString(keys::UserName);
    vehicleMovement = engine::Ref<VehicleMovement>(ship->getComponent<VehicleMovement>());
    if (auto* input = ship->getComponent<PlayerInput>()) shipUI = input->shipUI;
    prefs.setInt(keys::SelectShipInt, static_cast<int>(i));
    found = true;
  }
  if (!found)
    engine::logWarning(
        fmt::format("GameManager: no ship named \"{}\" in allShips; the race has no player", selected));

  // Needs the shareFirst call above, since it compares this object with the shared instance. In
  // the scene named here the check is skipped.
  if (world().activeScene().name() != "Juipter1" && world().instance<GameManager>() != this)
    destroy(gameObject());

  // The race HUD stays off until DisableInStart(true) is called.
  DisableInStart(false);
  setActive(beforeGameStart, true);

  // Any stored value other than 0 or 1 leaves the control mode as it was.
  switch (prefs.getInt(keys::Control)) {
    case 0:
      showControlMode(MyControl::touch);
      break;
    case 1:
      showControlMode(MyControl::acce);
      break;
    default:
      break;
  }
}

// Switches the mode together with its visible signs, the touch controls and the button icon. The
// new mode is not written back to the PrefStore.
void GameManager::showControlMode(MyControl mode) {
  const bool touch = mode == MyControl::touch;
  controls = mode;
  setActive(touchControl, touch);
  // The button shows icon 0 in tilt mode and icon 1 in touch mode.
  const std::size_t shown = touch ? 1 : 0;
  if (controlIconChange && shown < controlIcon.size())
    if (auto* icon = controlIconChange->getComponent<engine::Image>()) icon->sprite = controlIcon[shown];
}

// raceClock uses shipUI and vehicleMovement, so onCreate has to have chosen the ship before this.
void GameManager::onEnable() { startSequence("RaceClock", raceClock()); }

engine::Sequence GameManager::raceClock() {
  if (shipUI) shipUI->SetLapDisplay(1, numberOfLaps);
  // Every racer is timed from the same moment: the AI pilots start their clocks 0.6 s after
  // "Go!", and so does the player's, or the standings would compare times counted from
  // different starts.
  if (engine::Ref<engine::Text> countdown = countdownText()) {
    auto given = [countdown] { return startSignalGiven(countdown); };
    co_await engine::waitUntil(given);
    co_await engine::wait(kClockStartAfterGo);
  } else {
    co_await engine::wait(kClockStartWithoutIntro);
  }
  // A negative lap count becomes 0 here, as the cast to size_t would otherwise ask for a huge
  // vector. The slots are made before raceHasBegun is set, so code acting on that flag finds them
  // ready.
  lapTimes.assign(static_cast<std::size_t>(std::max(numberOfLaps, 0)), 0.0f);
  raceHasBegun = true;
}

// The ship's own countdown label wins over the sound manager's. An empty result makes raceClock
// fall back to a fixed wait.
engine::Ref<engine::Text> GameManager::countdownText() const {
  if (vehicleMovement && vehicleMovement->timerText) return vehicleMovement->timerText;
  if (world().instance<PlayAreaSoundManager>()) return world().instance<PlayAreaSoundManager>()->go;
  return {};
}

void GameManager::onStart() {
  RemainingNitroShield();
  const std::string& scene = world().activeScene().name();
  // Fills at most three labels; index 0 asks for the reward of place 1. Without a SoundManager the
  // labels show 0.
  for (std::size_t i = 0; i < allRewardValues.size() && i < 3; ++i) {
    const int reward = world().instance<SoundManager>()
                           ? world().instance<SoundManager>()->rewardFor(scene, static_cast<int>(i) + 1)
                           : 0;
    if (allRewardValues[i]) allRewardValues[i]->text = std::to_string(reward);
  }
}

// --- every frame ----------------------------------------------------------------------------------

void GameManager::onFrame() {
  // Checked every frame, so a crash panel opened while the score board is up is hidden again.
  if (scoreBoard && scoreBoard->activeInHierarchy() && crash_out_title)
    if (engine::GameObject* panel = crash_out_title->gameObject().parent()) panel->setActive(false);

  if (vehicleMovement && shipUI) {
    // A finished ship has stopped (its body is gone), whatever speed it last measured.
    const float shown = isGameOver ? 0.0f : std::fabs(vehicleMovement->speed);
    shipUI->SetSpeedDisplay(shown);
    // The absolute speed is compared, so fast reversing also shows the warp effect, and the 0 of a
    // finished ship turns it off.
    setActive(warpSystem, shown > kWarpSpeed);
  }

  // currentLap is zero-based and equals the number of finished laps. With 3 laps the slots are 0
  // to 2, so once it reaches 3 no more time is added.
  if (IsActiveGame() && currentLap >= 0 && currentLap < static_cast<int>(lapTimes.size())) {
    float& lap = lapTimes[static_cast<std::size_t>(currentLap)];
    lap += world().time().deltaTime();
    if (LapTimeUI* labels = lapLabels()) labels->SetLapTime(currentLap, lap);
  }
}

// --- nitro and shield -----------------------------------------------------------------------------

GameManager::StockButton GameManager::stockButton(bool nitro) {
  // running and progress refer to the manager's own members, which is why useStock and
  // coolDownTick can assign through a const StockButton and find the state kept at the next tick.
  if (nitro)
    return {.key = keys::useNitro,
            .emptyLine = "NO eNOUGH nITRO",
            .coolDown = "NitroCoolDown",
            .running = nitroBool,
            .progress = countTime,
            .gauge = NitroSlider,
            .button = NitroObj};
  return {.key = keys::useShield,
          .emptyLine = "NO eNOUGH sHIELD",
          .coolDown = "ShieldCoolDown",
          .running = shieldBool,
          .progress = countTime1,
          .gauge = sliderShield,
          .button = ShieldObj};
}

void GameManager::Nitro() { useStock(true); }

void GameManager::Shield() { useStock(false); }

void GameManager::useStock(bool nitro) {
  const StockButton stock = stockButton(nitro);
  engine::PrefStore& prefs = world().prefs();
  const int left = prefs.getInt(stock.key);
  // An empty stock only logs: no effect starts and the button stays usable.
  if (left <= 0) {
    engine::log(stock.emptyLine);
  } else {
    prefs.setInt(stock.key, left - 1);
    stock.running = true;
    if (nitro) {
      if (VehicleAVFX* fx = effectsOf(world(), vehicleMovement)) fx->currentLifeTime = 0.3f;
      if (vehicleMovement) vehicleMovement->Nitro();
    } else if (vehicleMovement) {
      vehicleMovement->Shield();
    }
    // The button stays locked until coolDownTick has counted the full time.
    if (stock.button) stock.button->interactable = false;
    setButtonPicture(stock.button, false);
    // Cancelling first keeps a single repeating tick per stock; two at once would fill the gauge
    // at double speed.
    cancelInvoke(stock.coolDown);
    invokeRepeating(stock.coolDown, kCoolDownTick, kCoolDownTick, [this, nitro] { coolDownTick(nitro); });
  }
  RemainingNitroShield();
}

void GameManager::coolDownTick(bool nitro) {
  const StockButton stock = stockButton(nitro);
  if (stock.running) {
    // After 25 ticks of 0.1 the progress is 2.5 of 10, so the gauge stands at a quarter.
    stock.progress += kCoolDownTick;
    if (stock.gauge) stock.gauge->setFillAmount(stock.progress / kCoolDownFull);
  }
  // 100 ticks of 0.1 sum to a hair under or over 10 in float; the hundredth tick ends it.
  if (stock.progress >= kCoolDownFull - kCoolDownTick / 2) {
    if (stock.button) stock.button->interactable = true;
    setButtonPicture(stock.button, true);
    if (stock.gauge) stock.gauge->setFillAmount(0);
    stock.progress = 0;
    stock.running = false;
    // Returns the flames to the length VehicleAVFX sets at its start.
    if (nitro)
      if (VehicleAVFX* fx = effectsOf(world(), vehicleMovement)) fx->currentLifeTime = 0.1f;
    cancelInvoke(stock.coolDown);
  }
}

// Reads the store instead of a cached count, so it has to be called after each change of a stock,
// as useStock does.
void GameManager::RemainingNitroShield() {
  if (shieldRemaining) shieldRemaining->text = std::to_string(world().prefs().getInt(keys::useShield));
  if (nitroRemaining) nitroRemaining->text = std::to_string(world().prefs().getInt(keys::useNitro));
}

// --- buttons --------------------------------------------------------------------------------------

void GameManager::Fire() {
  if (vehicleMovement) vehicleMovement->Attack();
}

// Undone by PauseAlertManager with value 1, which must restore each of the four things changed
// here.
void GameManager::Pause() {
  world().time().setTimeScale(0);
  setActive(pauseAlert, true);
  world().audio().setListenerVolume(0);
  DisableInStart(false);
}

void GameManager::PauseAlertButton(int value) { PauseAlertManager(value); }

void GameManager::SkipDemo() {
  setActive(beforeGameStart, false);
  // The timeline is moved, not stopped, so whatever follows the jump time still plays.
  if (cutSceneManager)
    if (auto* pd = cutSceneManager->getComponentInChildren<engine::Timeline>(true))
      pd->setTime(kSkipDemoTime);
}

void GameManager::ControlChange() {
  // The toggle starts false whatever "Control" held, so the first press always selects touch.
  showControlMode(controlChange ? MyControl::acce : MyControl::touch);
  controlChange = !controlChange;
}

void GameManager::goHome() {
  // Pause and RunOutOfTime leave the time scale at 0, so it is restored before the next scene
  // loads.
  world().time().setTimeScale(1);
  BTSound(world(), ButtonSound::Launch);
  world().loadScene(std::string(core::scene_names::SpaceLoading));
}

void GameManager::PauseAlertManager(int value) {
  engine::PrefStore& prefs = world().prefs();
  switch (value) {
    case 0:
      goHome();
      break;
    case 1:
      world().time().setTimeScale(1);
      setActive(pauseAlert, false);
      DisableInStart(true);
      world().audio().setListenerVolume(1);
      break;
    case 2:
      BTSound(world(), ButtonSound::Launch);
      world().loadScene(std::string(core::scene_names::SpaceLoading));
      break;
    case 3:
      // Must come before goHome: the result is read from this scene's standings and stored under
      // the active scene's name.
      collectResult();
      goHome();
      prefs.setInt(keys::AfterRaceFinish, keys::kHandOver);
      break;
    case 4:
      prefs.setInt(keys::AfterCrach, keys::kHandOver);
      goHome();
      break;
    default:
      break;
  }
}

void GameManager::collectResult() {
  // Only the player's own row pays out: names may repeat and contain one another.
  RaceManager1* order = world().instance<RaceManager1>();
  // Without standings, or with no row for the player, nothing is paid or stored.
  if (!order) return;
  const int row = order->playerRow();
  if (row < 0) return;
  if (playerEliminated) {
    // The unfinished time of an eliminated player sorts first; it earns no place.
    engine::log("Eliminated: no place reward");
    return;
  }
  engine::PrefStore& prefs = world().prefs();
  int reward = 0;
  // The row is zero-based and the payout is read back from that row's label. A row without a label
  // earns 0, but its place is still recorded below.
  if (static_cast<std::size_t>(row) < order->rewards.size() &&
      order->rewards[static_cast<std::size_t>(row)]) {
    const std::string& text = order->rewards[static_cast<std::size_t>(row)]->text;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), reward);
    // The whole text must be a number: "250" pays 250, while "250 pts" is refused even though its
    // leading digits parse.
    if (error != std::errc() || end != text.data() + text.size()) {
      engine::logWarning(
          fmt::format("GameManager: reward \"{}\" of row {} is not a number; nothing added", text, row + 1));
      // from_chars has already stored the leading digits when only the tail is wrong, so they are
      // cleared here.
      reward = 0;
    }
  }
  addToBalance(prefs, keys::PlayAreaDiamond, reward);
  prefs.setInt(world().activeScene().name(), keys::kHandOver);
  const int place = row + 1;
  const int best = getPositionCalculate(CurrentLevel);
  // 0 stands for no place stored yet, and a lower place is better: with a best of 3, finishing
  // second stores 2 and finishing fourth changes nothing.
  if (best == 0 || place < best) setPositionCalculate(CurrentLevel, place);
}

// --- race end -------------------------------------------------------------------------------------

void GameManager::PlayerCompletedLap() {
  // Crossings after the end must not move currentLap or run the ending a second time.
  if (isGameOver) return;
  ++currentLap;
  // The label counts from 1: after the first of 3 laps it reads "2/3". After the last lap this
  // passes 4 of 3, which leaves the label unchanged.
  if (shipUI) shipUI->SetLapDisplay(currentLap + 1, numberOfLaps);
  if (currentLap == numberOfLaps) {
    endPlayerRace();
    SetScoreBoard();
  }
}

void GameManager::endPlayerRace() {
  isGameOver = true;
  // Laps not driven hold 0, and an unfinished lap counts with the time it has so far.
  const float total = std::accumulate(lapTimes.begin(), lapTimes.end(), 0.0f);
  if (LapTimeUI* labels = lapLabels()) labels->SetFinalTime(total);
  if (vehicleMovement) {
    engine::GameObject& ship = vehicleMovement->gameObject();
    // The ship object stays in the scene, unlike after RunOutOfTime; only its control, effects and
    // physics end.
    vehicleMovement->setEnabled(false);
    if (auto* input = ship.getComponent<PlayerInput>()) input->setEnabled(false);
    if (auto* fx = ship.getComponent<VehicleAVFX>()) fx->setEnabled(false);
    // Removing the body stops all physics of the ship.
    if (auto* body = ship.getComponent<engine::Rigidbody>()) destroy(*body);
  }
  if (raceControls) raceControls->setEnabled(false);
  setActive(minimap, false);
}

LapTimeUI* GameManager::lapLabels() const {
  // May still be null when neither exists, so callers test the result.
  return lapTimeUI ? lapTimeUI.get() : world().instance<LapTimeUI>();
}

void GameManager::SetScoreBoard() {
  setActive(scoreBoard, true);
  setActive(gameOverUI, true);
  // Child 1 of the score board stays hidden while the game-over banner shows; the delayed call
  // swaps the two.
  setChildActive(scoreBoard.get(), 1, false);
  // Called again while the banner shows (a time limit running out), the reveal is not stacked.
  cancelInvoke("RevealScoreBoard");
  invoke("RevealScoreBoard", kScoreBoardRevealSeconds, [this] {
    setChildActive(scoreBoard.get(), 1, true);
    setActive(gameOverUI, false);
  });
}

// Ends the race as a finish does but counts no lap, so currentLap stays at the lap being driven.
void GameManager::Venus1Eliminate() {
  endPlayerRace();
  SetScoreBoard();
}

void GameManager::showCrashPanel(int titleIndex) {
  if (!crash_out_title) return;
  // An index outside the title list keeps the present picture, and the panel opens all the same.
  if (titleIndex >= 0 && static_cast<std::size_t>(titleIndex) < OutOfRank_Crash.size())
    crash_out_title->texture = OutOfRank_Crash[static_cast<std::size_t>(titleIndex)];
  if (engine::GameObject* panel = crash_out_title->gameObject().parent()) panel->setActive(true);
}

void GameManager::RunOutOfTime() {
  // Time stays stopped behind the panel until a later step such as goHome sets it running.
  world().time().setTimeScale(0);
  showCrashPanel(crash_panel::kOutOfTimeTitle);
  if (crash_out_title)
    setChildActive(crash_out_title->gameObject().parent(), crash_panel::kTimeOutButtons, true);
  if (raceControls) raceControls->setEnabled(false);
  if (vehicleMovement) destroy(vehicleMovement->gameObject());
}

// --- stores ---------------------------------------------------------------------------------------

void GameManager::CurrentHealth() {
  if (!vehicleMovement) return;
  const VehicleMovement& ship = *vehicleMovement;
  // Guards the division below against a full health of zero.
  if (ship.HealthStatic <= 0) {
    engine::logWarning(fmt::format("GameManager: ship \"{}\" has no full health; its damage is not stored",
                                   ship.gameObject().name()));
    return;
  }
  // Stores the share of health left, not the share lost: 50 of 150 is 33.3 percent and is cut to
  // 33, and an undamaged ship stores 100.
  const double percent = static_cast<double>(ship.health) * 100.0 / static_cast<double>(ship.HealthStatic);
  world().prefs().setInt(keys::damage(ship.gameObject().name()), static_cast<int>(std::trunc(percent)));
}

// Despite the name, true switches the race HUD on and false switches it off.
void GameManager::DisableInStart(bool value) {
  if (raceControls) raceControls->setEnabled(value);
  if (lapUI) lapUI->setEnabled(value);
  setActive(minimap, value);
}

int GameManager::getPositionCalculate(int lvlNo) const {
  return world().prefs().getInt(keys::levelPosition(lvlNo));
}

void GameManager::setPositionCalculate(int lvlNo, int position) {
  // Overwrites without comparing; keeping the best place is up to the caller, as in collectResult.
  world().prefs().setInt(keys::levelPosition(lvlNo), position);
}

// The strings are independent of the method names, so renaming a method must leave its string as
// callers use it.
void GameManager::registerOperations(engine::Operations& ops) {
  ops.add("Nitro", &GameManager::Nitro);
  ops.add("Shield", &GameManager::Shield);
  ops.add("Fire", &GameManager::Fire);
  ops.add("Pause", &GameManager::Pause);
  ops.add("PauseAlertButton", &GameManager::PauseAlertButton);
  ops.add("SkipDemo", &GameManager::SkipDemo);
  ops.add("ControlChange", &GameManager::ControlChange);
  ops.add("PauseAlertManager", &GameManager::PauseAlertManager);
  ops.add("PlayerCompletedLap", &GameManager::PlayerCompletedLap);
  ops.add("SetScoreBoard", &GameManager::SetScoreBoard);
  ops.add("Venus1Eliminate", &GameManager::Venus1Eliminate);
  ops.add("RunOutOfTime", &GameManager::RunOutOfTime);
  ops.add("RemainingNitroShield", &GameManager::RemainingNitroShield);
  ops.add("CurrentHealth", &GameManager::CurrentHealth);
  ops.add("DisableInStart", &GameManager::DisableInStart);
}

}  // namespace hover_race

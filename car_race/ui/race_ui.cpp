/*
 * Drives the race screen: it loads the career record, gives the racing kit the level settings it
 * lacks, redraws labels and gauges, and writes the result back. Each frame finds the player's
 * components if needed, then runs the display for the race type, the one for the race state and
 * the gauges; the standings refresh on their own one-second timer. On completion the results
 * display triggers a one-time save through SetRaceFinishData. `data` is the working copy of the
 * record, and `writable_` turns false when that record is unusable, which blocks later saves.
 */
#include "car_race/ui/race_ui.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/race_control/level_rules.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/save/career_save.hpp"
#include "career/save/record_figures.hpp"
#include "core/scene_names.hpp"
#include "core/tags.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/drift_points.hpp"
#include "kits/racing/menu_controller.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/racing_keys.hpp"
#include "kits/racing/rank_manager.hpp"
#include "services/ads_facade.hpp"

namespace car_race {

namespace {

namespace kit = kits::racing;
using kit::RaceState;
using kit::RaceType;

constexpr int kClapSound = 5;
constexpr float kClapVolume = 0.7f;
constexpr float kClapDelay = 1.5f;
constexpr int kOpponentsOnTheGrid = 5;
constexpr const char* kNoTime = "--:--:--";

// The displays call this every frame, so an unchanged text is not assigned again. An unset label
// is skipped, which lets a scene leave out labels it does not use.
void setText(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}
void setColour(const engine::Ref<engine::Text>& label, const engine::Color& colour) {
  if (label) label->color = colour;
}
void show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->setActive(on);
}
std::string thousands(long long value) {
  // "N0": whole number with thousands separators.
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Works from the right so that earlier inserts do not shift later positions: 1234567 has 7
  // digits, so commas go in at index 4 and then 1, giving 1,234,567.
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
    digits.insert(static_cast<std::size_t>(i), ",");
  return value < 0 ? "-" + digits : digits;
}

kit::RaceManager* race(const engine::World& world) { return world.instance<kit::RaceManager>(); }

// The static empty list gives callers a valid reference to loop over when there is no rank
// manager.
const std::vector<kit::RacerStatistics*>& rankedRacers(const engine::World& world) {
  static const std::vector<kit::RacerStatistics*> none;
  const kit::RankManager* ranks = world.instance<kit::RankManager>();
  return ranks ? ranks->rankedRacers() : none;
}

std::string racerLabel(const kit::RacerStatistics& racer, RaceType type) {
  if (type == RaceType::SpeedTrap) return fmt::format("{} [{} mph]", racer.racerName, racer.speedRecord);
  return racer.racerName;
}

}  // namespace

// --- creation, start ---------------------------------------------------------------------------------

void RaceUI::onCreate() {
  world().setInstance(*this);
  data = career::GameData{};
  ReadJsonData();
  // Checked before anything uses the record. An unusable one is replaced by first-run values, and
  // writable_ goes false so that those values do not overwrite the file.
  if (const std::string problem = recordProblem(data); !problem.empty()) {
    writable_ = false;
    engine::logWarning(
        fmt::format("RaceUI: the career record cannot be used ({}); the race runs on the first-run values "
                    "and records nothing",
                    problem));
    data = fallbackRecord();
  }
  menuScene = std::string(core::scene_names::CareerMenu);
  // Must come after the check above, because it takes the level's settings from `data`.
  handLevelToKit();
  if (GameManagerPlayArea* game = world().instance<GameManagerPlayArea>()) game->AddPayerCar();
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
      sounds && sounds->music)
    sounds->music->clip = {};
  // The sound manager is looked up again when the 1.5 s delay ends, since it may have gone by
  // then. The size test covers a sound list too short to hold the clap.
  invoke("Clap", kClapDelay, [this] {
    career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
    if (sounds && sounds->sound && static_cast<std::size_t>(kClapSound) < sounds->otherSounds.size())
      sounds->sound->playOneShot(sounds->otherSounds[kClapSound], kClapVolume);
  });
  if (race(world())) race(world())->addListener(*this);
}

void RaceUI::onStart() {
  if (fadeOnStart && screenFade) ScreenFadeOut(fadeSpeed);
  ClearUI();
  ConfigureUiBasedOnRaceType();
  UpdateUIPanels();
  // Runs almost at once and then each second, so a change of order can take up to a second to show
  // in the standings.
  invokeRepeating("UpdateAlternative", 0.01f, 1, [this] { UpdateAlternative(); });
}

void RaceUI::onDestroy() { world().clearInstance(*this); }

void RaceUI::registerOperations(engine::Operations& ops) {
  // The strings are the names these methods are called by, so changing one breaks whatever still
  // uses the old name.
  ops.add("NextLevel", &RaceUI::NextLevel);
  ops.add("Restart", &RaceUI::Restart);
  ops.add("Exit", &RaceUI::Exit);
  ops.add("PauseResume", &RaceUI::PauseResume);
  ops.add("StopMovement", &RaceUI::StopMovement);
  ops.add("SaveTempData", &RaceUI::SaveTempData);
  ops.add("FadeScreenOut", &RaceUI::FadeScreenOut);
  ops.add("StartCountDown", &RaceUI::StartCountDown);
}

// A race opened without the menu (which hands the kit the level's settings through its prefs) runs
// on the record's settings for the selected level.
void RaceUI::handLevelToKit() {
  kit::RaceManager* r = race(world());
  if (!r) return;
  const engine::PrefStore& prefs = world().prefs();
  const career::Levels& l = data.levels;
  const int level = selectedLevel();
  // A key already in the prefs wins. Each of the three settings is decided separately, and a
  // missing entry or an unknown code leaves the kit's own value in place.
  if (!prefs.hasKey(kit::keys::RaceType))
    if (const auto code = entry(l.RaceType, level))
      if (const auto type = kit::raceTypeFromCode(*code)) r->raceType = *type;
  // A lap count below 1 is ignored, because it would leave a race with no lap to drive.
  if (!prefs.hasKey(kit::keys::RaceLaps))
    if (const auto laps = entry(l.laps, level); laps && *laps >= 1) r->totalLaps = *laps;
  if (!prefs.hasKey(kit::keys::AiDifficulty))
    if (const auto code = entry(l.difficulty, level))
      if (const auto difficulty = kit::difficultyFromCode(*code)) r->aiDifficulty = *difficulty;
}

// --- the record --------------------------------------------------------------------------------------

void RaceUI::ReadJsonData() {
  const career::CareerSave save(world().files(), career::SaveHolder::RaceUI);
  path = save.path().string();
  save.ReadJsonData(data);
  // A bad texture index spoils that car's paint only: it reads as texture 0, said once per car.
  for (const std::string& line : mendTextures(data)) {
    // The record is read again when the race ends, so lines already reported are remembered and
    // not logged a second time.
    if (std::find(texturesMended_.begin(), texturesMended_.end(), line) != texturesMended_.end()) continue;
    texturesMended_.push_back(line);
    engine::logWarning("RaceUI: " + line);
  }
}

void RaceUI::SaveJsonData() {
  // After a failed check this copy holds first-run values, and saving them would replace the
  // player's record.
  if (!writable_) return;
  const career::CareerSave save(world().files(), career::SaveHolder::RaceUI);
  // A failure is logged by the save and fails the run; the race's result stays in this copy.
  if (!save.SaveJsonData(data)) engine::logWarning("RaceUI: the race's result was not saved");
}

void RaceUI::SaveTempData() { SaveJsonData(); }

// Changes the copy in memory and does not save it; the new texture reaches the file with the next
// SaveJsonData. A car index outside the list, or a level without a texture to win, changes
// nothing.
void RaceUI::SaveRewardTexture(int car) {
  const std::optional<int> texture = wonTexture(data, selectedLevel());
  if (!texture || car < 0 || static_cast<std::size_t>(car) >= data.spec.size()) return;
  data.spec[static_cast<std::size_t>(car)].selectedTex = *texture;
}

// --- panels ---------------------------------------------------------------------------------------------

void RaceUI::ClearUI() {
  for (const RacerInfoUI& slot : startingGrid)
    for (const auto* label :
         {&slot.position, &slot.name, &slot.vehicleName, &slot.bestLapTime, &slot.totalTime})
      setText(*label, "");
  // The position labels are fixed row numbers from 1 up. The standings update later changes the
  // names and colours but leaves these numbers alone.
  for (std::size_t i = 0; i < racingUI.inRaceStandings.size(); ++i)
    setText(racingUI.inRaceStandings[i].position, std::to_string(i + 1));
  for (const RacerInfoUI& slot : raceResults)
    for (const auto* label :
         {&slot.position, &slot.name, &slot.vehicleName, &slot.bestLapTime, &slot.totalTime})
      setText(*label, "");
  for (const auto* label :
       {&racingUI.raceInfo, &racingUI.countdown, &racingUI.finishedText, &rewardTexts.rewardCurrency,
        &rewardTexts.rewardVehicle, &rewardTexts.rewardTrack})
    setText(*label, "");
}

void RaceUI::ConfigureUiBasedOnRaceType() {
  // Without a race manager this counts as an ordinary race, and the normal results panel is shown.
  const bool drift = race(world()) && race(world())->raceType == RaceType::Drift;
  show(driftUI.driftPanel, drift);
  show(driftResultsPanel, drift);
  show(raceResultsPanel, !drift);
  if (drift) {
    setText(driftUI.goldPoints, thousands(race(world())->goldDriftPoints));
    setText(driftUI.silverPoints, thousands(race(world())->silverDriftPoints));
    setText(driftUI.bronzePoints, thousands(race(world())->bronzeDriftPoints));
  }
}

void RaceUI::UpdateUIPanels() {
  if (!race(world())) return;
  // One state is compared for all six panels, so showing one panel hides the others in the same
  // call.
  const RaceState s = race(world())->raceState;
  show(startingGridPanel, s == RaceState::StartingGrid);
  show(racePanel, s == RaceState::Racing);
  show(pausePanel, s == RaceState::Paused);
  show(failRacePanel, s == RaceState::KnockedOut);
  show(raceCompletePanel, s == RaceState::Complete);
  show(replayPanel, s == RaceState::Replay);
}

// --- every frame -------------------------------------------------------------------------------------------

void RaceUI::onFrame() {
  // The car may not have spawned yet, so the search repeats each frame until it succeeds. It also
  // starts again if the player's statistics are later destroyed.
  if (!player_) {
    engine::GameObject* found = world().findWithTag(core::tags::Player);
    if (!found) return;
    player_ = engine::Ref<kit::RacerStatistics>(found->getComponent<kit::RacerStatistics>());
    drift_ = engine::Ref<kit::DriftPoints>(found->getComponent<kit::DriftPoints>());
    car_ = engine::Ref<kit::CarController>(found->getComponent<kit::CarController>());
    // The display methods called below use player_ without testing it, so they must not run before
    // this point. drift_ and car_ may still be empty and are tested where they are used.
    if (!player_) return;
  }
  if (!race(world())) return;
  raceTypeDisplay();
  stateDisplay();
  vehicleGauges();
}

void RaceUI::raceTypeDisplay() {
  // Circuit and speed trap races refresh just the race time label here; lap knockout adds the lap
  // labels to it.
  switch (race(world())->raceType) {
    case RaceType::Circuit:
    case RaceType::SpeedTrap:
      defaultDisplay();
      break;
    case RaceType::LapKnockout:
      defaultDisplay();
      lapDisplay();
      break;
    case RaceType::TimeTrial:
      timeTrialDisplay();
      break;
    case RaceType::Checkpoints:
      checkpointDisplay();
      break;
    case RaceType::Elimination:
      eliminationDisplay();
      lapDisplay();
      break;
    case RaceType::Drift:
      lapDisplay();
      break;
  }
}

void RaceUI::defaultDisplay() {
  // The player's own race time from the kit: the career's current-lap label carries the time left
  // (the race controller writes it), which is not the time the player drove.
  setText(wontime, "YOUE TIME :- <color=\"red\">" + player_->totalRaceTime + "</color>");
}

std::string RaceUI::previousLapText() const {
  return player_->prevLapTime.empty() ? std::string("Last ") + kNoTime : "Last " + player_->prevLapTime;
}

std::string RaceUI::bestLapText() const {
  // The best time is stored under a key built from the scene name, so each track scene has its
  // own.
  const std::string key = kit::keys::bestTimeKey(world().activeScene().name());
  engine::PrefStore& prefs = world().prefs();
  return prefs.hasKey(key) ? "Best " + prefs.getString(key) : std::string("Best ") + kNoTime;
}

void RaceUI::lapDisplay() {
  // The lap counter can pass the total once the last lap is done; min then shows lap 4 of 3 as
  // "Lap 3/3".
  setText(racingUI.lap, fmt::format("Lap {}/{}", std::min(player_->lap, race(world())->totalLaps),
                                    race(world())->totalLaps));
  setText(racingUI.currentLapTime, player_->currentLapTime);
  setText(racingUI.totalTime, "Total " + player_->totalRaceTime);
  setText(racingUI.previousLapTime, previousLapText());
  setText(racingUI.bestLapTime, bestLapText());
}

void RaceUI::timeTrialDisplay() {
  // Without a rank manager the field counts as one racer, so the label reads "Pos 1/1" for a
  // player ranked first.
  const int racers =
      world().instance<kit::RankManager>() ? world().instance<kit::RankManager>()->currentRacers : 1;
  setText(racingUI.rank, fmt::format("Pos {}/{}", player_->rank, racers));
  setText(racingUI.lap, fmt::format("Lap {}", player_->lap));
  setText(racingUI.currentLapTime, player_->currentLapTime);
  setText(racingUI.totalTime, "Total " + player_->totalRaceTime);
  setText(racingUI.previousLapTime, previousLapText());
  setText(racingUI.bestLapTime, bestLapText());
}

void RaceUI::checkpointDisplay() {
  const int racers =
      world().instance<kit::RankManager>() ? world().instance<kit::RankManager>()->currentRacers : 1;
  setText(racingUI.rank, fmt::format("Pos {}/{}", player_->rank, racers));
  // The right-hand figure covers the whole race: 8 checkpoints over 3 laps reads as "CP 5/24"
  // after the fifth.
  setText(racingUI.lap,
          fmt::format("CP {}/{}", player_->checkpoint, player_->checkpoints * race(world())->totalLaps));
  setText(racingUI.currentLapTime, player_->currentLapTime);
  setText(racingUI.bestLapTime, bestLapText());
  // This race type has no value for these two labels, so they are emptied instead of keeping old
  // text.
  setText(racingUI.previousLapTime, "");
  setText(racingUI.totalTime, "");
}

void RaceUI::eliminationDisplay() {
  const int racers =
      world().instance<kit::RankManager>() ? world().instance<kit::RankManager>()->currentRacers : 1;
  setText(racingUI.rank, fmt::format("Pos {}/{}", player_->rank, racers));
  setText(racingUI.lap, fmt::format("Lap {}/{}", player_->lap, race(world())->totalLaps));
  // In this race type the current-lap label carries the kit's elimination counter, not the
  // player's lap time.
  setText(racingUI.currentLapTime, kit::RaceManager::FormatTime(race(world())->eliminationCounter));
  setText(racingUI.totalTime, "Total " + player_->totalRaceTime);
  setText(racingUI.previousLapTime, previousLapText());
  setText(racingUI.bestLapTime, bestLapText());
}

void RaceUI::stateDisplay() {
  // This runs every frame for as long as a state lasts. Work that must happen once per race needs
  // its own flag, as the saving in resultsDisplay has.
  switch (race(world())->raceState) {
    case RaceState::StartingGrid:
      startingGridDisplay();
      break;
    case RaceState::Racing:
      wrongWayDisplay();
      break;
    case RaceState::Paused:
    case RaceState::KnockedOut:
      break;
    case RaceState::Complete:
      if (race(world())->raceType == RaceType::Drift)
        driftResultsDisplay();
      else
        resultsDisplay();
      break;
    case RaceState::Replay:
      if (progressBar) progressBar->setFillAmount(race(world())->replayProgress);
      break;
  }
}

bool RaceUI::isPlayerRacer(const kit::RacerStatistics& racer) const {
  // The texture component alone is enough to mark a racer as the player's, even when the kit does
  // not flag it so.
  return racer.gameObject().getComponent<ChangeCarTexture>() != nullptr || racer.isPlayer();
}

void RaceUI::startingGridDisplay() {
  const auto& racers = rankedRacers(world());
  // Stops at the shorter list. Slots beyond the number of racers keep the empty text that ClearUI
  // gave them.
  for (std::size_t i = 0; i < startingGrid.size() && i < racers.size(); ++i) {
    const kit::RacerStatistics& r = *racers[i];
    const RacerInfoUI& slot = startingGrid[i];
    setText(slot.position, std::to_string(r.rank));
    setText(slot.name, r.racerName);
    setText(slot.vehicleName, r.vehicleName);
    const engine::Color colour = isPlayerRacer(r) ? racingUI.playerColor : racingUI.normalColor;
    for (const auto* label : {&slot.position, &slot.name, &slot.vehicleName}) setColour(*label, colour);
  }
}

void RaceUI::wrongWayDisplay() {
  // Written in both cases, so the warning goes out again as soon as the car faces the right way.
  setText(racingUI.wrongwayText, player_->goingWrongway ? "Wrong Way!" : "");
  if (racingUI.wrongwayImage) racingUI.wrongwayImage->setEnabled(player_->goingWrongway);
}

void RaceUI::vehicleGauges() {
  if (!car_) return;
  const float speed = car_->currentSpeed;
  // The cast drops the fraction, so 99.9 shows as "99 kmph".
  setText(vehicleUI.currentSpeed, fmt::format("{} kmph", static_cast<int>(speed)));
  setText(vehicleUI.currentGear, std::to_string(car_->currentGear));
  // A top speed of 0 would mean dividing by zero, so the meter shows empty instead.
  if (speedMeter) speedMeter->setFillAmount(car_->topSpeed > 0 ? speed / car_->topSpeed : 0.0f);
  if (vehicleUI.needle) {
    // The largest angle also serves as the speed scale, so it must not be 0. With limits 0 and
    // 180, a multiplier of 1 and a speed of 90, value is 0.5 and the needle angle 90, applied
    // below as -90 about z.
    const float value = speed / vehicleUI.maxNeedleAngle;
    vehicleUI.needleRotation = engine::lerp(vehicleUI.minNeedleAngle, vehicleUI.maxNeedleAngle,
                                            value * vehicleUI.rotationMultiplier);
    engine::Transform& needle = vehicleUI.needle->transform();
    // The x and y angles are read back and kept, so just the turn about z changes.
    const engine::Vec3 angles = needle.eulerAngles();
    needle.setEulerAngles({angles.x, angles.y, -vehicleUI.needleRotation});
  }
  if (vehicleUI.nitroBar) vehicleUI.nitroBar->setFillAmount(car_->nitroCapacity);
}

// --- standings
// ------------------------------------------------------------------------------------------------

void RaceUI::UpdateAlternative() {
  if (!race(world())) return;
  const RaceType type = race(world())->raceType;
  // The two knock-out types refresh the standings in every race state; the others do so while
  // racing and keep their last order afterwards.
  const bool always = type == RaceType::LapKnockout || type == RaceType::Elimination;
  if (!always && race(world())->raceState != RaceState::Racing) return;
  const auto& racers = rankedRacers(world());
  auto& slots = racingUI.inRaceStandings;
  // With a single racer there is no order to show, so the rows are left as they are.
  if (slots.empty() || racers.size() < 2) return;
  for (std::size_t i = 0; i < racers.size() && i < slots.size(); ++i) {
    const kit::RacerStatistics& r = *racers[i];
    setText(slots[i].name, racerLabel(r, type));
    const engine::Color colour = isPlayerRacer(r) ? racingUI.playerColor : racingUI.normalColor;
    setColour(slots[i].position, colour);
    setColour(slots[i].name, colour);
  }
}

void RaceUI::RefreshInRaceStandings() {
  const auto& racers = rankedRacers(world());
  if (racers.size() < 2) return;
  // Switches on the parent object that holds each racer's row. Rows beyond the number of racers
  // are not touched, so they stay hidden if they started hidden.
  for (std::size_t i = 0; i < racers.size() && i < racingUI.inRaceStandings.size(); ++i)
    if (const auto& label = racingUI.inRaceStandings[i].position; label)
      if (engine::GameObject* parent = label->gameObject().parent()) parent->setActive(true);
}

// --- results
// --------------------------------------------------------------------------------------------------

void RaceUI::resultsDisplay() {
  const RaceType type = race(world())->raceType;
  const auto& racers = rankedRacers(world());
  for (std::size_t i = 0; i < racers.size() && i < raceResults.size(); ++i) {
    const kit::RacerStatistics& r = *racers[i];
    const RacerInfoUI& slot = raceResults[i];
    setText(slot.position, std::to_string(r.rank));
    setText(slot.name, racerLabel(r, type));
    // Knocked out is tested first, so a racer flagged both knocked out and finished shows as
    // knocked out.
    setText(slot.totalTime, r.knockedOut ? "Knocked Out" : r.finishedRace ? r.totalRaceTime : "Running...");
    setText(slot.bestLapTime, r.bestLapTime.empty() ? kNoTime : r.bestLapTime);
    setText(slot.vehicleName, r.vehicleName);
    const engine::Color colour = isPlayerRacer(r) ? racingUI.playerColor : racingUI.normalColor;
    for (const auto* label : {&slot.position, &slot.name, &slot.totalTime}) setColour(*label, colour);
  }
  // The player's place comes from the player's own statistics, whatever names the racers carry.
  if (player_) {
    // Kept for SetRaceFinishData, which records this place, so it must be set before that call
    // further down.
    myRank_ = player_->rank;
    const std::string place = std::to_string(myRank_) + placeSuffix(myRank_);
    setText(mypos, "<color=\"yellow\"><size=+50>" + place + "</size></color>");
    setText(raceCompletePos, "<color=\"white\"><size=+50>" + place + "</size></color>");
  }
  // The labels above are refreshed each frame, while the steps below must run once. The flag is
  // cleared before SetRaceFinishData, so the next frame stops here.
  if (!raceComplete_) return;
  // SetRaceFinishData reads the record again into the same copy, so changes made during the race
  // are written first; otherwise the reread would lose them.
  SaveJsonData();
  raceComplete_ = false;
  raceIsComplete = true;
  race(world())->raceIsComplete = true;
  SetRaceFinishData();
  if (kit::PlayerCamera* camera = world().instance<kit::PlayerCamera>()) camera->motionBlur = false;
}

void RaceUI::SetRaceFinishData() {
  if (writable_) {
    ReadJsonData();
    if (const std::string problem = recordProblem(data); !problem.empty()) {
      engine::logWarning(
          fmt::format("RaceUI: the career record changed under the race ({}); nothing recorded", problem));
      // Saves do nothing from here on. The rest of the method still runs on the first-run values,
      // but its results stay in memory.
      writable_ = false;
      data = fallbackRecord();
    }
  }
  GameManagerPlayArea* game = world().instance<GameManagerPlayArea>();
  if (game) game->AfterRaceFinish();
  // AfterRaceFinish must run first, because winRace is read after it. Without a win no place, star
  // or level is recorded below.
  if (!game || !game->winRace) return;
  const int level = selectedLevel();
  career::Levels& l = data.levels;
  l.LastPlayedMap = level + 2;
  engine::PrefStore& prefs = world().prefs();
  prefs.setInt(keys::ShowNewLevel, 1);
  // The flag set above is taken back when winning opens nothing new: the last level or the next
  // one is already open. On the last level min makes "next" the level itself, and a missing entry
  // counts as closed.
  if (entry(l.levels, kLastLevel).value_or(false) ||
      entry(l.levels, std::min(level + 1, kLastLevel)).value_or(false))
    prefs.setInt(keys::ShowNewLevel, 0);
  const auto at = static_cast<std::size_t>(level);
  // Guards the direct indexing below: both lists must reach this level, and a rank below 1 is not
  // a place worth recording.
  if (myRank_ >= 1 && at < l.racePosition.size() && at < l.stars.size()) {
    // Zero stands for a level with no place recorded yet. It has to be replaced first, because the
    // comparison below would take 0 for a better place than any real one.
    if (l.racePosition[at] == 0) {
      l.racePosition[at] = myRank_;
      l.stars[at] = 0;
    }
    // The lower number is the better place: a stored 3 becomes 2 after a second place, while a
    // stored 1 survives a fourth.
    if (l.racePosition[at] >= myRank_) l.racePosition[at] = myRank_;
    if (l.stars[at] <= 0) l.stars[at] = 0;
  }
  // A missing entry reads as open, which skips the block. When it runs, the list is known to reach
  // kLastLevel, so the index below is in range; winning level 2 opens level 3.
  if (!entry(l.levels, kLastLevel).value_or(true)) {
    l.totalStars = career::clampedTotal(l.stars);
    l.levels[static_cast<std::size_t>(std::min(level + 1, kLastLevel))] = true;
  }
  SaveJsonData();
}

void RaceUI::driftResultsDisplay() {
  if (!drift_) return;
  // Points are rounded to the nearest whole number before the separators go in: 1234.6 shows as
  // 1,235.
  setText(driftResults.totalPoints, "Total Points : " + thousands(std::llround(drift_->totalDriftPoints)));
  setText(driftResults.driftRaceTime, "Time : " + player_->totalRaceTime);
  setText(driftResults.bestDrift, "Best Drift : " + thousands(std::llround(drift_->bestDrift)) + " pts");
  setText(driftResults.longestDrift, fmt::format("Longest Drift : {:.2f} s", drift_->longestDrift));
  const int medal = drift_->medalRank();
  if (driftResults.gold) driftResults.gold->setEnabled(medal == 1);
  if (driftResults.silver) driftResults.silver->setEnabled(medal == 2);
  if (driftResults.bronze) driftResults.bronze->setEnabled(medal > 2);
  // A drift race records nothing, so Next is offered only toward a level already open (on the last
  // level Next leaves for the menu).
  if (next) {
    const int level = selectedLevel();
    const bool open = level >= kLastLevel || entry(data.levels.levels, level + 1).value_or(false);
    if (next->activeSelf() != open) next->setActive(open);
  }
}

// --- messages
// -------------------------------------------------------------------------------------------------

void RaceUI::SetCountDownText(const std::string& text) { setText(racingUI.countdown, text); }
void RaceUI::SetFinishedText(const std::string& word) { setText(racingUI.finishedText, word); }

void RaceUI::SetFailRace(const std::string& title, const std::string& reason) {
  setText(failTitle, title);
  setText(failReason, reason);
}

void RaceUI::SetRewardText(const std::string& currency, const std::string& vehicle,
                           const std::string& track) {
  // An empty argument leaves its label alone, so a call can announce one reward without wiping
  // another.
  if (!currency.empty()) setText(rewardTexts.rewardCurrency, "You won : " + currency + " Cr");
  if (!vehicle.empty()) setText(rewardTexts.rewardVehicle, "You Unlocked : " + vehicle);
  if (!track.empty()) setText(rewardTexts.rewardTrack, "You Unlocked : " + track);
}

void RaceUI::DisableRacePanelChildren() {
  if (!racePanel) return;
  // May stay null when there is no finished text; the loop then hides every direct child of the
  // panel.
  const engine::GameObject* keep = racingUI.finishedText ? &racingUI.finishedText->gameObject() : nullptr;
  std::vector<engine::GameObject*> below;
  for (engine::Transform* child : racePanel->transform().children()) below.push_back(&child->gameObject());
  // The list grows while it is walked, so the loop goes by index and tests the size each time;
  // push_back could invalidate iterators.
  for (std::size_t i = 0; i < below.size(); ++i) {
    engine::GameObject* object = below[i];
    // An inactive ancestor would hide the text with it, so ancestors stay on and their children
    // are examined in turn. The text's own children are queued too and end up hidden.
    if (keep && (object == keep || keep->transform().isChildOf(object->transform()))) {
      // Keep the path to the finished text open; hide its siblings further down.
      for (engine::Transform* child : object->transform().children()) below.push_back(&child->gameObject());
      continue;
    }
    object->setActive(false);
  }
}

void RaceUI::ShowRaceInfo(const std::string& text, float seconds, const engine::Color& colour) {
  if (!racingUI.raceInfo) return;
  // One message shows at a time, and a later one waits in raceInfos. Just its text is kept: its
  // own duration and colour are dropped, and infoSequence shows it for 2 seconds in white.
  if (!racingUI.raceInfo->text.empty() || isRunningSequence("RaceInfo")) {
    raceInfos.push_back(text);
    return;
  }
  startSequence("RaceInfo", infoSequence(text, seconds, colour));
}

engine::Sequence RaceUI::infoSequence(std::string text, float seconds, engine::Color colour) {
  // Each turn shows one message. The text and colour are parameters by value because the sequence
  // outlives the call that started it, and a reference could dangle after the first wait.
  for (;;) {
    if (!racingUI.raceInfo) co_return;
    racingUI.raceInfo->text = text;
    // The fade of the previous message leaves the alpha near 0, so without this the next one would
    // be invisible.
    colour.a = 1;
    racingUI.raceInfo->color = colour;
    co_await engine::wait(seconds);
    // Alpha falls by 2 per second, so the fade takes about half a second. The label is tested
    // again after each wait because it may be destroyed in between.
    while (racingUI.raceInfo && racingUI.raceInfo->color.a > 0.01f) {
      co_await engine::nextFrame();
      if (racingUI.raceInfo) racingUI.raceInfo->color.a -= 2 * world().time().deltaTime();
    }
    // An empty text is also the sign ShowRaceInfo looks for before it starts a new message.
    if (racingUI.raceInfo) racingUI.raceInfo->text.clear();
    if (raceInfos.empty()) co_return;
    // The newest waiting message comes first: with A and then B queued, B is shown before A.
    text = raceInfos.back();
    raceInfos.pop_back();
    seconds = 2;
    colour = engine::Color::white;
  }
}

void RaceUI::ShowDriftRaceInfo(const std::string& text, const engine::Color& colour) {
  if (!driftUI.driftStatus) return;
  // A new drift message replaces the current one at once instead of queuing. Stopping the old
  // sequence keeps its timer from clearing the new text too early.
  stopSequence("DriftInfo");
  startSequence("DriftInfo", driftInfoSequence(text, colour));
}

engine::Sequence RaceUI::driftInfoSequence(std::string text, engine::Color colour) {
  driftUI.driftStatus->text = text;
  driftUI.driftStatus->color = colour;
  co_await engine::wait(2);
  if (driftUI.driftStatus) driftUI.driftStatus->text.clear();
}

// --- fades and buttons
// ------------------------------------------------------------------------------------------

void RaceUI::ScreenFadeOut(float speed) {
  // An alpha above 0 means the screen is already covered or fading, and the request is ignored so
  // that the fade does not jump back to full.
  if (!screenFade || screenFade->color.a > 0) return;
  stopSequence("Fade");
  startSequence("Fade", fadeOut(speed));
}

// At 0.25 per second the screen takes 4 seconds to clear.
void RaceUI::FadeScreenOut() { ScreenFadeOut(0.25f); }

engine::Sequence RaceUI::fadeOut(float speed) {
  screenFade->color.a = 1;
  while (screenFade && screenFade->color.a > 0) {
    co_await engine::nextFrame();
    // Unscaled time keeps the fade moving when game time is slowed or stopped, and max ends it at
    // exactly 0 so that the loop finishes.
    if (screenFade)
      screenFade->color.a = std::max(0.0f, screenFade->color.a - speed * world().time().unscaledDeltaTime());
  }
}

void RaceUI::ScreenFadeIn(float speed, const std::string& scene) {
  // Without a fade image the scene is loaded directly, so leaving the race does not depend on the
  // image being set.
  if (!screenFade) {
    loadScene(scene);
    return;
  }
  // Both fades share one sequence name, so a fade-out still running is stopped and the two do not
  // pull the alpha in opposite directions.
  stopSequence("Fade");
  startSequence("Fade", fadeIn(speed, scene));
}

engine::Sequence RaceUI::fadeIn(float speed, std::string scene) {
  screenFade->color.a = 0;
  while (screenFade && screenFade->color.a < 1) {
    co_await engine::nextFrame();
    if (screenFade)
      screenFade->color.a = std::min(1.0f, screenFade->color.a + speed * world().time().unscaledDeltaTime());
  }
  // Also reached when the image disappears during the fade, so the scene change still takes place.
  loadScene(scene);
}

void RaceUI::loadScene(const std::string& scene) {
  engine::log(fmt::format("RaceUI: leaving the race for \"{}\"", scene));
  world().loadScene(scene);
}

void RaceUI::StartCountDown(float seconds) {
  if (race(world())) race(world())->StartCountdown(seconds);
}

void RaceUI::PauseResume() {
  if (race(world())) race(world())->PauseRace();
}

void RaceUI::StopMovement() {
  if (!player_) return;
  // A kinematic body no longer responds to forces, so the car stays put. Nothing in this class
  // makes it dynamic again.
  if (auto* body = player_->gameObject().getComponent<engine::Rigidbody>(); body && !body->isKinematic())
    body->setIsKinematic(true);
}

void RaceUI::NextLevel() {
  const int level = selectedLevel();
  if (level >= kLastLevel) {
    Exit();
    return;
  }
  const int nextLevel = level + 1;
  career::Levels& l = data.levels;
  engine::PrefStore& prefs = world().prefs();
  // The level's race settings for the kit, as the menu hands them over.
  kit::RaceSettings settings = kit::MenuController::readRaceSettings(prefs);
  // An entry missing for the next level keeps the value just read from the prefs. The number of
  // opponents is set in any case.
  if (const auto type = entry(l.RaceType, nextLevel)) settings.raceType = *type;
  if (const auto code = entry(l.difficulty, nextLevel)) settings.difficulty = *code;
  if (const auto laps = entry(l.laps, nextLevel)) settings.laps = *laps;
  settings.aiCount = kOpponentsOnTheGrid;
  kit::MenuController::writeRaceSettings(prefs, settings);
  // Without a map entry the level number itself is used. The scene is asked for one higher than
  // the map: map 4 becomes careerLevel(5).
  const int map = entry(l.Map, nextLevel).value_or(nextLevel);
  prefs.setString(keys::SelectedMap, core::scene_names::careerLevel(career::clampedAdd(map, 1)));
  l.SelectedMap = nextLevel;
  // Saved before the sound manager reads the record again below, so that it finds the new
  // selection.
  SaveJsonData();
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>()) {
    // The sound manager holds its own copy of the record, which has to follow the new selection as
    // well.
    sounds->data.levels.SelectedMap = nextLevel;
    sounds->ReadJsonData();
  }
  loadScene(std::string(core::scene_names::CareerLoading));
}

void RaceUI::Restart() {
  // Makes the same call as PauseResume, so the race is not left paused when the scene changes.
  if (race(world()) && race(world())->raceState == RaceState::Paused) race(world())->PauseRace();
  if (fadeOnExit && screenFade)
    ScreenFadeIn(fadeSpeed * 2, std::string(core::scene_names::CareerLoading));
  else
    loadScene(std::string(core::scene_names::CareerLoading));
}

void RaceUI::Exit() {
  if (race(world()) && race(world())->raceState == RaceState::Paused) race(world())->PauseRace();
  if (fadeOnExit && screenFade) {
    world().prefs().setInt(keys::FinishRace, 1);
    // This just starts the fade; the menu loads when the fade ends, so the call after this branch
    // runs while the race is still on screen.
    ScreenFadeIn(fadeSpeed * 2, menuScene);
  } else {
    loadScene(menuScene);
  }
  if (GameManagerPlayArea* game = world().instance<GameManagerPlayArea>()) game->Show_InterisialAdd();
}

}  // namespace car_race

/*
 * Runs a career race's own rules around the racing kit: the time limit, the win or loss, the
 * reward on show, the pause panel's switches and the adverts. Creation wires the toggles and
 * registers with the race manager; start then loads the level's time and shows the recorded sound
 * and music settings. Once the race has started the clock runs down frame by frame, and
 * AfterRaceFinish compares what is left with endingTime to pick the outcome. Level tables and
 * sound settings come from RaceUI's data, while the control choice and rating counter go to the
 * preference store. The managers are looked up where needed and may be absent.
 */
#include "car_race/race_control/game_manager_play_area.hpp"

#include <fmt/format.h>

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/race_control/car_reward.hpp"
#include "car_race/race_control/level_rules.hpp"
#include "car_race/race_control/race_adverts.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "car_race/track/sky_rotation.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/career_sound_manager.hpp"
#include "career/device_settings.hpp"
#include "core/shared_instance.hpp"
#include "core/tags.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/player_control.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_keys.hpp"
#include "kits/racing/sound_manager.hpp"
#include "services/ads_facade.hpp"

namespace car_race {

namespace {

namespace kit = kits::racing;

// Race sounds of the career sound manager's table.
constexpr int kRaceEngineSound = 4;
constexpr int kWinFanfare = 6;
constexpr float kFanfareVolume = 0.7f;
constexpr float kRaceMusicVolume = 0.1f;
// Button sounds.
constexpr int kToggleSound = 1;
constexpr int kLossSound = 3;
// Wins that bring up the rate prompt.
constexpr int kWinsBeforeRating = 2;

// Null when there is no race manager, when it has no player, or when the player lacks the
// component, so callers must test the result.
kit::PlayerControl* playerControl(const engine::World& world) {
  kit::RaceManager* race = world.instance<kit::RaceManager>();
  return race && race->player ? race->player->getComponent<kit::PlayerControl>() : nullptr;
}

}  // namespace

// --- creation and start ----------------------------------------------------------------------------

void GameManagerPlayArea::onCreate() {
  career::applyDeviceSettings(world().app());

  gameObject().addComponent<SkyRotation>().speed = 0.5f;
  core::shareFirst(*this);
  // A sound manager already in the world is kept; the prefab is instantiated only when there is
  // none, so the two never play side by side.
  if (!world().instance<career::CareerSoundManager>() && soundManager)
    world().instantiate(soundManager, transform().position(), transform().rotation());

  const engine::Ref<GameManagerPlayArea> self(*this);
  // Wires toggle `i` to a member function taking the new state. A missing toggle is skipped, and
  // the listener tests its reference first because the toggle may fire when this component is
  // gone.
  auto listen = [&](std::size_t i, void (GameManagerPlayArea::*op)(bool)) {
    if (i < settingToggles.size() && settingToggles[i])
      settingToggles[i]->onValueChanged.addListener([self, op](bool on) {
        if (self) (self.get()->*op)(on);
      });
  };
  // The indices are positions in settingToggles, the same ones setToggleSprite uses: 0 sound, 1
  // music, 2 tilt. TouchCall gets no listener here and is reachable by name through
  // registerOperations.
  listen(0, &GameManagerPlayArea::SoundCall);
  listen(1, &GameManagerPlayArea::MusicCall);
  listen(2, &GameManagerPlayArea::TiltCall);

  startTime = world().time().time();
  if (firework) firework->setActive(false);
  showGateLight(0);
  if (auto* raceManager = world().instance<kit::RaceManager>()) raceManager->addListener(*this);
}

// The sources must be collected before showRecordedSettings runs, since that call walks the list
// to silence them. Without a RaceUI the level counts as 0, the time as 0 and the music as switched
// on.
void GameManagerPlayArea::onStart() {
  allSoundSources.clear();
  for (engine::AudioSource* source : world().findObjectsOfType<engine::AudioSource>(true))
    allSoundSources.emplace_back(source);
  const RaceUI* ui = world().instance<RaceUI>();
  const int level = ui ? ui->selectedLevel() : 0;
  time = ui ? static_cast<float>(entry(ui->data.levels.timeInSec, level).value_or(0)) : 0.0f;
  // The race music plays quieter than the menu's, and not at all when the player switched it off.
  const bool musicOn = !ui || ui->data.Music;
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
      sounds && sounds->music)
    sounds->music->volume = musicOn ? kRaceMusicVolume : 0.0f;
  if (ui) showRecordedSettings(ui->data.Sound, musicOn);
  // The race's settings panel (the career menu's in-race controller), when the scene has one; it
  // sits on the pause panel, hidden until the player pauses.
  for (engine::Component* settings : world().findComponentsByTypeName("Game_Manager_Zu", true)) {
    settings->call("ResettingControls");
    settings->call("ResetingSliders");
  }
  // Shows the figures one entry further than the selected level, held at kLastLevel: level 2 shows
  // entry 3, and the last level shows its own entry.
  SetNewCarSpecification(level < kLastLevel ? level + 1 : kLastLevel);
  if (countDown) countDown->text.clear();
}

void GameManagerPlayArea::onDestroy() { allCars.clear(); }

void GameManagerPlayArea::registerOperations(engine::Operations& ops) {
  // The strings are what callers by name must match, odd spellings included. Renaming a method
  // leaves its string as it was, so changing a string means changing its callers too.
  ops.add("AddPayerCar", &GameManagerPlayArea::AddPayerCar);
  ops.add("AfterRaceFinish", &GameManagerPlayArea::AfterRaceFinish);
  ops.add("CountDown", &GameManagerPlayArea::CountDown);
  ops.add("RewardData", &GameManagerPlayArea::RewardData);
  ops.add("SetNewCarSpecification", &GameManagerPlayArea::SetNewCarSpecification);
  ops.add("SoundCall", &GameManagerPlayArea::SoundCall);
  ops.add("MusicCall", &GameManagerPlayArea::MusicCall);
  ops.add("TiltCall", &GameManagerPlayArea::TiltCall);
  ops.add("TouchCall", &GameManagerPlayArea::TouchCall);
  ops.add("PlayButtonSound", &GameManagerPlayArea::PlayButtonSound);
  ops.add("Show_InterisialAdd", &GameManagerPlayArea::Show_InterisialAdd);
  ops.add("Show_Hide_BannnerAd", &GameManagerPlayArea::Show_Hide_BannnerAd);
}

void GameManagerPlayArea::racersSpawned() {
  // Cleared first, so a repeated call rebuilds the list instead of adding the same cars twice.
  allAICars.clear();
  for (engine::GameObject* car : world().findAllWithTag(core::tags::Opponent)) allAICars.emplace_back(car);
}

// --- player car and reward card ---------------------------------------------------------------------

void GameManagerPlayArea::AddPayerCar() {
  const RaceUI* ui = world().instance<RaceUI>();
  if (!ui) return;
  currentLevel = ui->selectedLevel();
  world().prefs().setInt(keys::LastPlayedMap, currentLevel);
  // The car index is checked against allCars before use; a level without a car, or with one past
  // the list, leaves the race manager's playerCar as it was.
  if (const std::optional<int> car = playerCarForLevel(currentLevel);
      car && static_cast<std::size_t>(*car) < allCars.size() && world().instance<kit::RaceManager>())
    world().instance<kit::RaceManager>()->playerCar = allCars[static_cast<std::size_t>(*car)];
  // The name comes from the reward car's entry in the spec table, not from the car being driven.
  // With no valid entry carName keeps its earlier value, and that is what the label shows.
  if (const std::optional<int> reward = rewardCarForLevel(currentLevel);
      reward && static_cast<std::size_t>(*reward) < ui->data.spec.size())
    carName = ui->data.spec[static_cast<std::size_t>(*reward)].carName;
  if (carNameText) carNameText->text = carName;
}

// Each of the three figures is looked up on its own, so a table too short for `level` leaves just
// its own slider and text unchanged. A top speed of 180 gives "180  kmph", and a grip of 0.96 is
// rounded to "1.0 gs".
void GameManagerPlayArea::SetNewCarSpecification(int level) {
  const RaceUI* ui = world().instance<RaceUI>();
  if (!ui) return;
  const career::Levels& l = ui->data.levels;
  const std::optional<int> top = entry(l.win_Top, level);
  const std::optional<int> boost = entry(l.win_Nitro, level);
  const std::optional<float> grip = entry(l.win_Handling, level);
  if (top) {
    if (topSpeed) topSpeed->setValue(static_cast<float>(*top));
    if (topSpeedText) topSpeedText->text = fmt::format("{}  kmph", *top);
  }
  if (boost) {
    if (nitro) nitro->setValue(static_cast<float>(*boost));
    if (nitroText) nitroText->text = fmt::format("{}  sec", *boost);
  }
  if (grip) {
    if (handling) handling->setValue(*grip);
    if (handlingTxt) handlingTxt->text = fmt::format("{:.1f} gs", *grip);
  }
}

// --- countdown --------------------------------------------------------------------------------------

void GameManagerPlayArea::showGateLight(std::size_t index) {
  // Fewer textures than lights is accepted: an index past the list leaves the gate showing its
  // previous light.
  if (!racegateStarting || index >= emmisionTexture.size()) return;
  if (auto* gate = racegateStarting->getComponent<engine::Renderer>())
    gate->material().setTexture("_EmissionMap", emmisionTexture[index]);
}

// Steps the start gate with the count: "3", "2" and "1" show lights 0, 1 and 2 with red text,
// "GO!" shows light 3 with green text. Another value returns early, before the text or the gate is
// touched.
void GameManagerPlayArea::CountDown(const std::string& value) {
  std::size_t light = 0;
  if (value == "3") {
    light = 0;
  } else if (value == "2") {
    light = 1;
  } else if (value == "1") {
    light = 2;
  } else if (value == "GO!") {
    if (countDown) countDown->text = "<color=\"green\"> GO</color>";
    showGateLight(3);
    kit::RaceManager* race = world().instance<kit::RaceManager>();
    const career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
    // The engine sound is index 4, so the table needs at least five entries; with fewer, or with a
    // player that has no CarController, the car keeps its sound.
    if (race && race->player && sounds &&
        static_cast<std::size_t>(kRaceEngineSound) < sounds->otherSounds.size())
      if (auto* car = race->player->getComponent<kit::CarController>())
        car->setEngineSound(sounds->otherSounds[kRaceEngineSound]);
    startSequence("Camera", cameraSequence());
    return;
  } else {
    return;
  }
  if (countDown) countDown->text = "<color=\"red\"> " + value + "</color>";
  showGateLight(light);
}

// Hands the view to the player camera after "GO!" and blanks the countdown text one second later.
// The camera and player are looked up after the first wait, so they are the ones present when the
// sequence resumes.
engine::Sequence GameManagerPlayArea::cameraSequence() {
  co_await engine::wait(0);
  if (kit::PlayerCamera* camera = world().instance<kit::PlayerCamera>()) {
    moveToPlayer = false;
    camera->setEnabled(true);
    if (world().instance<kit::RaceManager>() && world().instance<kit::RaceManager>()->player)
      if (auto* paint = world().instance<kit::RaceManager>()->player->getComponent<ChangeCarTexture>())
        paint->changeCameraPos();
  }
  co_await engine::wait(1);
  if (countDown) countDown->text = " ";
}

// --- the clock --------------------------------------------------------------------------------------

void GameManagerPlayArea::onFrame() {
  // Once finishLine is set the clock is frozen, and the time left stays available for
  // AfterRaceFinish to judge.
  if (finishLine) return;
  // Knocked out, the player's race is over: the clock stops, so no time-out opens over the fail
  // panel.
  if (const kit::RaceManager* race = world().instance<kit::RaceManager>();
      race && race->raceState == kit::RaceState::KnockedOut)
    return;
  RaceUI* ui = world().instance<RaceUI>();
  // Tested before the subtraction further down, so the frame that uses up the time still updates
  // the label and the panel opens on the next one.
  if (time <= endingTime && ui) {
    if (ui->raceCompletePanel) ui->raceCompletePanel->setActive(true);
    if (ui->exit) ui->exit->setActive(true);
    if (ui->next) ui->next->setActive(false);
    if (timeUp) timeUp->setActive(true);
    ui->StopMovement();
    // The panels above are set again on each frame that the time is out. This flag lets the advert
    // sequence start once instead of once per frame.
    if (!losePlayer) {
      losePlayer = true;
      startSequence("Loss", lossAdvert());
    }
  }
  const kit::RaceManager* race = world().instance<kit::RaceManager>();
  // Before the start the label and the clock are left alone, so the countdown costs the player no
  // time.
  if (!race || !race->raceStarted) return;
  engine::Text* label = ui ? ui->racingUI.currentLapTime.get() : nullptr;
  // The last subtraction can go past zero, hence <= and not ==: 0.01 s left less a 0.02 s frame
  // gives -0.01, after which the label shows zeros and the time is no longer reduced.
  if (time <= 0) {
    if (label) label->text = "00:00:00";
  } else {
    time -= world().time().deltaTime();
    timeInString = kit::RaceManager::FormatTime(time);
    if (label) label->text = timeInString;
  }
}

engine::Sequence GameManagerPlayArea::lossAdvert() {
  co_await engine::wait(2);
  Show_InterisialAdd();
}

// --- the result ---------------------------------------------------------------------------------------

void GameManagerPlayArea::AfterRaceFinish() {
  // Does nothing unless the race manager reports Complete, so a knocked-out player gets neither a
  // reward nor a rating count.
  const kit::RaceManager* race = world().instance<kit::RaceManager>();
  RaceUI* ui = world().instance<RaceUI>();
  if (!race || race->raceState != kit::RaceState::Complete || !ui) return;
  // Started before the outcome is known, so the delayed interstitial follows a win as well as a
  // loss.
  startSequence("LossAdvert", lossAdvert());
  // Crossing the line is not enough: with the time used up the result is a loss, with exit offered
  // in place of next, and nothing below this block runs.
  if (time <= endingTime) {
    if (ui->exit) ui->exit->setActive(true);
    if (ui->next) ui->next->setActive(false);
    PlayButtonSound(kLossSound);
    return;
  }
  winRace = true;
  if (ui->exit) ui->exit->setActive(false);
  if (ui->next) ui->next->setActive(true);
  const int level = ui->selectedLevel();
  ui->data.levels.LastPlayedMap = level + 2;
  engine::PrefStore& prefs = world().prefs();
  // Written as 1 first and put back to 0 below when the next level, or the last one, is already
  // open. After winning level 3, an open entry 4 means there is no new level to announce.
  prefs.setInt(keys::ShowNewLevel, 1);
  const std::vector<bool>& unlocked = ui->data.levels.levels;
  const bool lastOpen = entry(unlocked, kLastLevel).value_or(false);
  // The index is held at kLastLevel, so on the last level both lookups read the same entry. An
  // entry missing from the list counts as locked.
  const bool nextOpen = entry(unlocked, std::min(level + 1, kLastLevel)).value_or(false);
  if (lastOpen || nextOpen) prefs.setInt(keys::ShowNewLevel, 0);

  const career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
  const kit::SoundManager* kitSounds = world().instance<kit::SoundManager>();
  // The fanfare is index 6 and needs at least seven sounds in the table. It plays as a one-shot on
  // the kit's music source, so without that source the win is silent.
  if (sounds && kitSounds && kitSounds->bgmAudio &&
      static_cast<std::size_t>(kWinFanfare) < sounds->otherSounds.size())
    kitSounds->bgmAudio->playOneShot(sounds->otherSounds[kWinFanfare], kFanfareVolume);
  if (firework) firework->setActive(true);
  RewardData(level);

  // Counts wins towards the rate prompt until RATE_CLICK is 1. From 0, the first win stores 1; the
  // second reaches 2, sets ShowRateScreen and puts the counter back to 0, so two more wins are
  // needed for the next prompt.
  if (prefs.getInt(keys::RATE_CLICK) != 1) {
    const int wins = prefs.getInt(keys::RateCout) + 1;
    prefs.setInt(keys::RateCout, wins);
    if (wins >= kWinsBeforeRating) {
      prefs.setString(keys::ShowRateScreen, "True");
      prefs.setInt(keys::RateCout, 0);
    }
  }
}

// Puts the won car on show and records it. A level without a reward car, or a missing RaceUI, ends
// the call before either happens.
void GameManagerPlayArea::RewardData(int level) {
  const std::optional<int> car = rewardCarForLevel(level);
  RaceUI* ui = world().instance<RaceUI>();
  if (!car || !ui) return;
  const auto index = static_cast<std::size_t>(*car);
  if (index < allCarsReward.size() && allCarsReward[index]) {
    engine::GameObject& display = *allCarsReward[index];
    display.setActive(true);
    if (auto* reward = display.getComponent<CarReward>()) {
      // The last level takes the final paint in the car's list and needs no textureWin entry; on
      // other levels a missing entry leaves the car's paint unchanged.
      if (ui->selectedLevel() == kLastLevel)
        reward->ShowLastTexture();
      else if (const std::optional<int> texture = entry(ui->data.levels.textureWin, level))
        reward->ShowTexture(*texture);
    }
  }
  // Outside the display check on purpose of order: the reward is recorded even when the scene has
  // no model for the car.
  ui->SaveRewardTexture(*car);
}

// --- toggles ------------------------------------------------------------------------------------------

void GameManagerPlayArea::setToggleSprite(std::size_t toggle, std::size_t sprite) {
  // Sprites lie in on/off pairs by toggle: 0 and 1 for sound, 2 and 3 for music, 4 and 5 for tilt.
  // A toggle whose graphic is not an Image fails the cast and keeps its look.
  if (toggle >= settingToggles.size() || !settingToggles[toggle] || sprite >= toggle_on_off.size()) return;
  if (auto* image = settingToggles[toggle]->targetGraphic.get())
    if (auto* img = dynamic_cast<engine::Image*>(image)) img->sprite = toggle_on_off[sprite];
}

// Applies the sound switch to the sources gathered in onStart, so one created later is not in the
// list. The flag goes into RaceUI's data before SaveTempData is called.
void GameManagerPlayArea::SoundCall(bool on) {
  RaceUI* ui = world().instance<RaceUI>();
  setToggleSprite(0, on ? 0 : 1);
  if (ui) ui->data.Sound = on;
  for (const auto& source : allSoundSources)
    if (source) source->setEnabled(on);
  CheckForSoundStatus(on);
  if (ui) ui->SaveTempData();
  PlayButtonSound(kToggleSound);
}

// Two music sources are handled in different ways: the kit's is enabled or disabled, the career
// manager's has its volume changed in CheckForMusicStatus.
void GameManagerPlayArea::MusicCall(bool on) {
  RaceUI* ui = world().instance<RaceUI>();
  setToggleSprite(1, on ? 2 : 3);
  if (ui) ui->data.Music = on;
  if (const kit::SoundManager* kitSounds = world().instance<kit::SoundManager>();
      kitSounds && kitSounds->bgmAudio)
    kitSounds->bgmAudio->setEnabled(on);
  CheckForMusicStatus(on);
  if (ui) ui->SaveTempData();
  PlayButtonSound(kToggleSound);
}

// Switching tilt off selects touch, so a control type is stored either way, and auto acceleration
// is turned on in both cases.
void GameManagerPlayArea::TiltCall(bool on) {
  setToggleSprite(2, on ? 4 : 5);
  engine::PrefStore& prefs = world().prefs();
  prefs.setString(kit::keys::MobileControlType, on ? kit::keys::Tilt : kit::keys::Touch);
  prefs.setString(kit::keys::AutoAcceleration, kit::keys::True);
  PlayButtonSound(kToggleSound);
  switchControls();
}

void GameManagerPlayArea::TouchCall(bool on) {
  // Switching off stores nothing and leaves the images alone; just the click and the control
  // refresh below still happen.
  if (on) {
    // Switches the image on a toggle's first child. A missing toggle, child or image is passed
    // over.
    auto childImage = [this](std::size_t toggle, bool enabled) {
      if (toggle >= settingToggles.size() || !settingToggles[toggle]) return;
      engine::Transform* child = settingToggles[toggle]->transform().child(0);
      if (!child) return;
      if (auto* image = child->gameObject().getComponent<engine::Image>()) image->setEnabled(enabled);
    };
    childImage(3, true);
    childImage(2, false);
    engine::PrefStore& prefs = world().prefs();
    prefs.setString(kit::keys::MobileControlType, kit::keys::Touch);
    prefs.setString(kit::keys::AutoAcceleration, kit::keys::True);
  }
  PlayButtonSound(kToggleSound);
  switchControls();
}

// The pause panel's switches as the menu left them, a switched-off sound or music silencing the
// scene's sources as the switch would; nothing is saved and no click plays.
void GameManagerPlayArea::showRecordedSettings(bool soundOn, bool musicOn) {
  for (std::size_t i : {std::size_t{0}, std::size_t{1}})
    if (i < settingToggles.size() && settingToggles[i])
      settingToggles[i]->setIsOnWithoutNotify(i == 0 ? soundOn : musicOn);
  setToggleSprite(0, soundOn ? 0 : 1);
  setToggleSprite(1, musicOn ? 2 : 3);
  if (!musicOn)
    if (const kit::SoundManager* kitSounds = world().instance<kit::SoundManager>();
        kitSounds && kitSounds->bgmAudio)
      kitSounds->bgmAudio->setEnabled(false);
  // With the sound on, the sources are left as the scene set them, so one that starts disabled is
  // not switched on here.
  if (soundOn) return;
  for (const auto& source : allSoundSources)
    if (source) source->setEnabled(false);
  CheckForSoundStatus(false);
}

void GameManagerPlayArea::switchControls() {
  if (kit::PlayerControl* control = playerControl(world())) control->ChangeControl();
}

// Works by volume and not by enabling, on the career manager's sound source and the two rain
// objects. Rain returns at 0.3, below the full volume of the other.
void GameManagerPlayArea::CheckForSoundStatus(bool on) {
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
      sounds && sounds->sound)
    sounds->sound->volume = on ? 1.0f : 0.0f;
  for (const auto& rain : {rainSoundMain, rainSoundSecond})
    if (rain)
      if (auto* source = rain->getComponent<engine::AudioSource>()) source->volume = on ? 0.3f : 0.0f;
}

void GameManagerPlayArea::CheckForMusicStatus(bool on) {
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>();
      sounds && sounds->music)
    sounds->music->volume = on ? 0.2f : 0.0f;
}

void GameManagerPlayArea::PlayButtonSound(int n) {
  if (career::CareerSoundManager* sounds = world().instance<career::CareerSoundManager>())
    sounds->PlayButtonSound(n);
}

// --- advertising ------------------------------------------------------------------------------------

void GameManagerPlayArea::racePaused(bool paused) {
  // Pausing asks for an interstitial and a banner together; resuming hides the banner, so it lasts
  // as long as the pause.
  if (paused) {
    Show_InterisialAdd();
    Show_Hide_BannnerAd(true);
  } else {
    Show_Hide_BannnerAd(false);
  }
}

void GameManagerPlayArea::Show_InterisialAdd() {
  callAdsFacade(world(), "the interstitial", [](services::AdsFacade& ads) { ads.ShowInterstitial(); });
}

void GameManagerPlayArea::Show_Hide_BannnerAd(bool show) {
  callAdsFacade(world(), show ? "showing the banner" : "hiding the banner", [show](services::AdsFacade& ads) {
    if (show)
      ads.Show_Banner_ADS();
    else
      ads.HideBanner_ADS();
  });
}

}  // namespace car_race

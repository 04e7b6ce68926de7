/*
 * Runs one missions level from its start to its end screen. onStart fills the shared LevelState
 * from the stored settings, then onFrame counts the clock, refreshes the labels and starts
 * completion() or failure() once an objective or obstacle has raised its flag. CHK_ALERT_OPEN ties
 * these together: onStart, the pause button and both endings raise it, while resume and continue
 * lower it. Gold, unlocked levels and the choice of the next scene pass through the preference
 * store, which the menu and the loading screen read.
 */
#include "missions/level/play_area.hpp"

#include <fmt/format.h>

#include <cmath>

#include "core/scene_names.hpp"
#include "engine/app/app_services.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/level/level_state.hpp"
#include "missions/level/suspence.hpp"
#include "missions/missions_keys.hpp"
#include "missions/objectives/lvl_complete_chk.hpp"
#include "missions/obstacles/scale_animation.hpp"
#include "missions/sound/sound_manager.hpp"
#include "services/rate_us_share.hpp"

namespace missions {

namespace {

// Seconds of the completion and failure sequences.
constexpr float kCompleteDelay = 3;
// Gap between the end sound and its canvas, used by both endings.
constexpr float kCanvasDelay = 0.1f;
// Counted from the payment of the reward to the muting of the listener.
constexpr float kCompleteSilence = 3;
// The level music starts this long into the level.
constexpr float kMusicDelay = 0.3f;
// Completions between two rate prompts.
constexpr int kRateEvery = 3;

// An empty reference is skipped here and in the helpers below, so a scene may leave out a panel,
// icon or label.
void setActive(engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->setActive(active);
}

void show(engine::Ref<engine::Image>& icon, const engine::Sprite& sprite) {
  if (icon) icon->sprite = sprite;
}

void setText(engine::Ref<engine::Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

// A button that can no longer be pressed, its pulse stopped.
void retire(engine::Ref<engine::Button>& button) {
  if (!button) return;
  button->interactable = false;
  if (auto* pulse = button->gameObject().getComponent<Scale_Animation>()) pulse->Scale_Ani_Stop();
}

void click(engine::World& world) { Sound_Manager::with(world, &Sound_Manager::BT_CLICK_Sound); }

}  // namespace

float PlayArea::timeLimit(int level) {
  static constexpr std::array<float, kLevelCount> kLimits = {80, 90, 100, 120, 140, 160, 170, 180, 190, 200};
  // The range test guards the table index: level 3 reads entry 2, which is 100 s.
  return level >= 1 && level <= kLevelCount ? kLimits[static_cast<std::size_t>(level - 1)] : 90.0f;
}

std::string PlayArea::clockText(float totalSeconds) {
  // A clock that has run slightly below zero reads "00:00"; 125.9 s reads "02:05".
  const float t = std::max(totalSeconds, 0.0f);
  const int whole = static_cast<int>(t);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

// Binds each name to its handler. The strings are what callers by name use, so a handler can be
// renamed freely but its string cannot.
void PlayArea::registerOperations(engine::Operations& ops) {
  ops.add("BT_Pause", &PlayArea::BT_Pause);
  ops.add("BT_Resume", &PlayArea::BT_Resume);
  ops.add("BT_Restart", &PlayArea::BT_Restart);
  ops.add("BT_Home", &PlayArea::BT_Home);
  ops.add("BT_Next", &PlayArea::BT_Next);
  ops.add("BT_RateUS_YES", &PlayArea::BT_RateUS_YES);
  ops.add("BT_RateUS_Later", &PlayArea::BT_RateUS_Later);
  ops.add("BT_RateUS_Never", &PlayArea::BT_RateUS_Never);
  ops.add("BT_Mode_Change", &PlayArea::BT_Mode_Change);
  ops.add("Sound_BT", &PlayArea::Sound_BT);
  ops.add("Music_BT", &PlayArea::Music_BT);
  ops.add("BT_DoubleCash", &PlayArea::BT_DoubleCash);
  ops.add("Watch_Video_Continue_Car", &PlayArea::Watch_Video_Continue_Car);
  ops.add("BT_Susp_Up", &PlayArea::BT_Susp_Up);
  ops.add("BT_Susp_Down", &PlayArea::BT_Susp_Down);
  ops.add("BT_Susp_Middle", &PlayArea::BT_Susp_Middle);
  ops.add("BT_CarHorn", &PlayArea::BT_CarHorn);
}

// --- level start ------------------------------------------------------------------------------------

void PlayArea::onStart() {
  engine::World& w = world();
  engine::PrefStore& prefs = w.prefs();
  LevelState& state = levelState(w);

  w.app().sleepTimeout = engine::AppServices::kNeverSleep;
  w.time().setTimeScale(1);
  w.audio().setListenerVolume(1);
  prefs.setInt(keys::CAR_SOUND, prefs.getInt(keys::SOUND));

  state.CHK_LEVEL_Complete = 0;
  state.CHK_GameOver = 0;
  // Raised during setup and lowered again near the end of onStart, so the clock and the end checks
  // stay off in between.
  state.CHK_ALERT_OPEN = 1;
  // A countdown left standing by the last level would hold this level's timer for good.
  parkingCounter(w) = LVL_Complete_CHK::kIdle;

  // The selected car decides the allowance that Over_Collision counts down.
  switch (prefs.getInt(keys::SELECTED_CAR_INDEX)) {
    case 1:
      state.Hit_count = 3;
      break;
    case 2:
      state.Hit_count = 5;
      break;
    case 3:
      state.Hit_count = 6;
      break;
    default:
      break;  // keeps the last allowance
  }
  prefs.setInt(keys::Car_RESET_3TIME, 3);

  state.Total_LVL_Coin = 0;
  state.LVL_Coin = 0;
  state.timeLeft = 80;
  timeCount = 0;
  // A bad stored number is repaired first: LVL_NO 0 becomes 1 and gives 80 s.
  state.timeLeft = timeLimit(checkedLevelNumber(w, kLevelCount));
  // Split at once so the display fields match the new limit: 100 s gives 1 and 40.
  minutes = std::floor(state.timeLeft / 60);
  seconds = std::fmod(state.timeLeft, 60.0f);

  if (Nitro_BT) {
    const int car = prefs.getInt(keys::SELECTED_CAR_INDEX);
    // Nitro is bought per car, so the key is built from the selected car's number.
    const bool owned = prefs.getInt(keys::carKey(car, keys::NITRO_BUY)) == 1;
    Nitro_BT->interactable = owned;
    if (Nitro_BT->targetGraphic) Nitro_BT->targetGraphic->raycastTarget = owned;
  }

  // The stored switches are inverted: 0 means on and any other value means off. CAR_SOUND follows
  // the same sense.
  if (prefs.getInt(keys::SOUND) != 0) {
    show(Sound, Sound_OFF);
    prefs.setInt(keys::CAR_SOUND, 1);
  } else {
    show(Sound, Sound_ON);
    prefs.setInt(keys::CAR_SOUND, 0);
  }
  if (prefs.getInt(keys::MUSIC) != 0) {
    show(Music, Music_OFF);
    silenceMusic();
  } else {
    show(Music, Music_ON);
    Sound_Manager::with(w, &Sound_Manager::PlayareaBG_Sound);
  }
  if (Sound_Manager* sound = Sound_Manager::find(w)) {
    sound->BG_Stop();
    if (sound->Playarea_BG) sound->Playarea_BG->volume = 0;
  }

  state.CHK_ALERT_OPEN = 0;
  // The music switch is read when the delayed call runs, so a press within the first 0.3 s is
  // respected.
  invoke("LevelMusic", kMusicDelay, [this] {
    if (world().prefs().getInt(keys::MUSIC) == 0)
      Sound_Manager::with(world(), &Sound_Manager::PlayareaBG_Sound);
  });
}

void PlayArea::silenceMusic() {
  Sound_Manager* sound = Sound_Manager::find(world());
  if (!sound) return;
  sound->BG_Stop();
  if (sound->Playarea_BG) sound->Playarea_BG->volume = 0;
}

// --- every frame ------------------------------------------------------------------------------------

void PlayArea::onFrame() {
  engine::World& w = world();
  LevelState& state = levelState(w);
  const float dt = w.time().deltaTime();
  // A parking count at or below kFirstCount is a countdown in progress, and the level clock stands
  // while it runs.
  const bool parking = parkingCounter(w) <= LVL_Complete_CHK::kFirstCount;
  if (state.timeLeft > 0 && state.CHK_ALERT_OPEN == 0 && !parking) {
    state.timeLeft -= dt;
    // timeLeft itself may end a little below zero, for example 0.01 - 0.02 = -0.01. Only the
    // displayed value is held at 0; from the next frame the first branch is closed and the second
    // one zeroes the display.
    const float left = std::max(state.timeLeft, 0.0f);
    minutes = std::floor(left / 60);
    seconds = std::fmod(left, 60.0f);
    timeCount += dt;
    C_minutes = std::floor(timeCount / 60);
    C_seconds = std::fmod(timeCount, 60.0f);
  } else if (state.timeLeft <= 0) {
    minutes = 0;
    seconds = 0;
  }

  // The parts are joined again for the label: 1 minute and 29.5 seconds give 89.5, shown as
  // "01:29".
  const std::string left = clockText(minutes * 60 + seconds);
  setText(Time_TXT, left);
  setText(LVLFail_Time_TXT, left);
  setText(LVLComp_Time_TXT, clockText(C_minutes * 60 + C_seconds));
  const int level = w.prefs().getInt(keys::LVL_NO);
  setText(LVL_NO_TXT, fmt::format("LEVEL - {}", level));
  setText(LVLComp_Track_TXT, fmt::format("Track  {}", level));
  setText(LVLComp_TotalCoin_TXT, std::to_string(state.Total_LVL_Coin));

  // Tested before the failure check. If both flags are up in one frame, raising CHK_ALERT_OPEN
  // here closes the check below and the level counts as completed.
  if (state.CHK_ALERT_OPEN == 0 && state.CHK_LEVEL_Complete == 1) {
    state.CHK_ALERT_OPEN = 1;
    // 1 is the off value, so the car falls silent for the end screen.
    w.prefs().setInt(keys::CAR_SOUND, 1);
    ended_ = true;
    startSequence("Completion", completion());
  }
  if (state.CHK_ALERT_OPEN == 0 && state.CHK_GameOver == 1) {
    state.CHK_ALERT_OPEN = 1;
    ended_ = true;
    startSequence("Failure", failure());
  }
}

// Waits 3 s, plays the sound, shows the canvas 0.1 s later and only then works out and stores the
// reward. The total label follows by itself, because onFrame rewrites it from Total_LVL_Coin.
engine::Sequence PlayArea::completion() {
  co_await engine::wait(kCompleteDelay);
  Sound_Manager::with(world(), &Sound_Manager::LVL_Complete_Sound);
  silenceMusic();
  co_await engine::wait(kCanvasDelay);
  setActive(LVL_Complete_Can, true);
  engine::World& w = world();
  engine::PrefStore& prefs = w.prefs();
  LevelState& state = levelState(w);
  const int level = prefs.getInt(keys::LVL_NO);
  state.LVL_Coin = level <= 4 ? w.random().range(250, 300) : w.random().range(500, 550);
  // Whole seconds left, fraction cut off; nothing once the time has run out.
  const int bonus = 2 * static_cast<int>(std::max(state.timeLeft, 0.0f));
  state.Total_LVL_Coin = state.LVL_Coin + bonus;
  prefs.setInt(keys::CURRENT_GOLD, prefs.getInt(keys::CURRENT_GOLD) + state.Total_LVL_Coin);
  // LVL_COMPLETED holds the highest open level, starting at 1. Finishing level 3 while it is 3
  // opens level 4; replaying level 2 changes nothing.
  if (level >= prefs.getInt(keys::LVL_COMPLETED))
    prefs.setInt(keys::LVL_COMPLETED, prefs.getInt(keys::LVL_COMPLETED) + 1);
  // Counts completions towards the rate prompt that BT_Next shows.
  prefs.setInt(keys::RATE_ALERT_OPEN, prefs.getInt(keys::RATE_ALERT_OPEN) + 1);
  co_await engine::wait(kCompleteSilence);
  // Stays muted until a later scene start, such as onStart here or in Splash, sets the volume back
  // to 1.
  w.audio().setListenerVolume(0);
}

// Unlike completion() it has no opening wait: the sound plays at once and the canvas follows 0.1 s
// later.
engine::Sequence PlayArea::failure() {
  Sound_Manager::with(world(), &Sound_Manager::GameOver_Sound);
  silenceMusic();
  co_await engine::wait(kCanvasDelay);
  setActive(LVL_Failed_Can, true);
}

// --- buttons ------------------------------------------------------------------------------------------

void PlayArea::BT_Pause() {
  world().audio().setListenerVolume(0);
  // The pause rests on this flag; the time scale is not touched here.
  levelState(world()).CHK_ALERT_OPEN = 1;
  setActive(Pause_Can, true);
}

void PlayArea::BT_Resume() {
  // Comes before the click, which would otherwise play into a muted listener.
  world().audio().setListenerVolume(1);
  click(world());
  levelState(world()).CHK_ALERT_OPEN = 0;
  setActive(Pause_Can, false);
}

// Restart, home and next all leave through the loading scene, which picks its target from
// CHK_HOME.
void PlayArea::loadLoading() { world().loadScene(core::scene_names::MissionsLoading); }

void PlayArea::BT_Restart() {
  click(world());
  world().time().setTimeScale(1);
  loadLoading();
}

void PlayArea::BT_Home() {
  click(world());
  world().time().setTimeScale(1);
  // Loading_Script reads 1 as "open the menu" and then sets it back to 0.
  world().prefs().setInt(keys::CHK_HOME, 1);
  loadLoading();
}

void PlayArea::BT_Next() {
  click(world());
  engine::PrefStore& prefs = world().prefs();
  // The prompt appears when RATE_CLICK is 0 and at least three completions have been counted.
  // Otherwise the press moves straight on.
  if (prefs.getInt(keys::RATE_CLICK) != 0 || prefs.getInt(keys::RATE_ALERT_OPEN) < kRateEvery) {
    const int level = prefs.getInt(keys::LVL_NO);
    // After level 10 there is nothing to advance to: LVL_NO stays as it is and the menu opens
    // instead.
    if (level >= kLevelCount)
      prefs.setInt(keys::CHK_HOME, 1);
    else
      prefs.setInt(keys::LVL_NO, level + 1);
    loadLoading();
    return;
  }
  // Starting the count afresh also lets the next press of this button through, since 0 is below
  // kRateEvery.
  prefs.setInt(keys::RATE_ALERT_OPEN, 0);
  Sound_Manager::with(world(), &Sound_Manager::Alert_Open_Sound);
  setActive(RateUS_Can, true);
}

void PlayArea::BT_RateUS_YES() {
  click(world());
  setActive(RateUS_Can, false);
  if (engine::GameObject* sound = Sound_Manager::findObject(world()))
    if (auto* rate = sound->getComponent<services::RateUS_Share>()) rate->User_RateUS_Click();
}

void PlayArea::BT_RateUS_Later() {
  click(world());
  setActive(RateUS_Can, false);
}

void PlayArea::BT_RateUS_Never() {
  click(world());
  setActive(RateUS_Can, false);
  // Makes BT_Next pass over the prompt from now on, whatever the count.
  world().prefs().setInt(keys::RATE_CLICK, 1);
}

void PlayArea::BT_Mode_Change() {
  click(world());
  engine::PrefStore& prefs = world().prefs();
  // Any value other than 0 turns into 0, so the result is a valid index into the two mode sprites.
  const int mode = prefs.getInt(keys::MODE_TYPE) == 0 ? 1 : 0;
  prefs.setInt(keys::MODE_TYPE, mode);
  if (Mode_Type) Mode_Type->sprite = Mode_Img[static_cast<std::size_t>(mode)];
}

void PlayArea::Sound_BT() {
  click(world());
  engine::PrefStore& prefs = world().prefs();
  // s is the old value: 0 (on) stores 1 and shows the off icon.
  const int s = prefs.getInt(keys::SOUND);
  prefs.setInt(keys::SOUND, s == 0 ? 1 : 0);
  prefs.setInt(keys::CAR_SOUND, s == 0 ? 1 : 0);
  show(Sound, s != 0 ? Sound_ON : Sound_OFF);
}

void PlayArea::Music_BT() {
  click(world());
  engine::PrefStore& prefs = world().prefs();
  // Stored value, icon and playback change together; a non-zero value is the off state being left.
  if (prefs.getInt(keys::MUSIC) != 0) {
    prefs.setInt(keys::MUSIC, 0);
    show(Music, Music_ON);
    Sound_Manager::with(world(), &Sound_Manager::PlayareaBG_Sound);
  } else {
    prefs.setInt(keys::MUSIC, 1);
    show(Music, Music_OFF);
    silenceMusic();
  }
}

void PlayArea::BT_DoubleCash() {
  // One press: the button is retired at once, so the reward is paid twice at most.
  if (DoubleCash_BT && !DoubleCash_BT->interactable) return;
  engine::PrefStore& prefs = world().prefs();
  LevelState& state = levelState(world());
  // completion() has paid this amount once already, so paying it again doubles the reward. It must
  // come before the line below: a total of 344 adds 344 here and then reads 688.
  prefs.setInt(keys::CURRENT_GOLD, prefs.getInt(keys::CURRENT_GOLD) + state.Total_LVL_Coin);
  state.Total_LVL_Coin *= 2;
  retire(DoubleCash_BT);
}

void PlayArea::Watch_Video_Continue_Car() {
  engine::World& w = world();
  engine::PrefStore& prefs = w.prefs();
  LevelState& state = levelState(w);
  click(w);
  setActive(LVL_Failed_Can, false);
  state.CHK_ALERT_OPEN = 0;
  // Left at 1, this would make the next onFrame start the failure sequence again, as the end
  // checks are open once more.
  state.CHK_GameOver = 0;
  w.audio().setListenerVolume(1);
  prefs.setInt(keys::CAR_SOUND, prefs.getInt(keys::SOUND));
  if (prefs.getInt(keys::MUSIC) == 0) Sound_Manager::with(w, &Sound_Manager::PlayareaBG_Sound);
  // 30 s becomes 60 s, while 30.5 s is kept as it is.
  if (state.timeLeft <= 30) state.timeLeft = kContinueSeconds;
  --Video_limit;
  // From the initial 2, the second continue brings the count to 0 and retires the button.
  if (Video_limit <= 0) retire(WatchVideo_BT);
}

// Works like a radio group: the pressed button is locked and the other two are freed. The index
// follows the order of Suspencen_BT, and the wheels take up the distance in Suspence::onFrame.
void PlayArea::suspension(int pressed, float distance) {
  click(world());
  suspenceFront(world()) = distance;
  for (int i = 0; i < 3; ++i)
    if (auto& button = Suspencen_BT[static_cast<std::size_t>(i)]) button->interactable = i != pressed;
}

void PlayArea::BT_CarHorn() { Sound_Manager::with(world(), &Sound_Manager::CarHorn_Sound); }

}  // namespace missions

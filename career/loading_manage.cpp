/*
 * Runs the loading screen as two sequences started in onCreate: one counts the percentage, the
 * other waits, then loads the chosen race scene in the background. The scene name comes from the
 * preferences and is checked before any load, while the lap and time labels come from the career
 * record's own selected index. onFrame draws the progress of both sequences. The record is
 * borrowed from the sound manager if it exists, else read from the file.
 */
#include "career/loading_manage.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "career/career_keys.hpp"
#include "career/career_sound_manager.hpp"
#include "career/save/career_defaults.hpp"
#include "core/scene_names.hpp"
#include "core/shared_instance.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace career {

namespace {

bool isLevelScene(std::string_view name) {
  for (int n = 1; n <= core::scene_names::CareerLevelCount; ++n)
    if (name == core::scene_names::careerLevel(n)) return true;
  return false;
}

// Entry i of the list, else of the fallback, else a zero value, so a short list in the record
// never causes a read past its end.
template <class T>
T entry(const std::vector<T>& list, const std::vector<T>& fallback, std::size_t i) {
  if (i < list.size()) return list[i];
  return i < fallback.size() ? fallback[i] : T{};
}

}  // namespace

std::string LoadingManage::timeLimitText(int seconds) {
  // 125 seconds gives 2 Min 5 Sec, 120 gives 2 Min with no seconds part, and a negative limit
  // counts as 0.
  const int total = std::max(seconds, 0);
  const int minutes = total / 60;
  const int rest = total % 60;
  if (rest != 0) return fmt::format("<color=white>Time Limit - {}  Min {}  Sec", minutes, rest);
  return fmt::format("<color=white>Time Limit - {}  Min", minutes);
}

std::string LoadingManage::mapNameOf(std::string_view sceneName) {
  // Only the first underscore splits: "A_B_C" gives "B_C", and "Level7" stays whole.
  const auto underscore = sceneName.find('_');
  return std::string(underscore == std::string_view::npos ? sceneName : sceneName.substr(underscore + 1));
}

void LoadingManage::onCreate() {
  core::shareFirst(*this);
  const std::string selected = world().prefs().getString(keys::SelectedMap);
  startSequence("count", countUp());
  if (isLevelScene(selected)) {
    // Set before the sequence starts, since loadLevel takes the scene name from target_.
    target_ = selected;
    startSequence("load", loadLevel());
  } else {
    engine::logError("LoadingCar: \"" + selected + "\" is not a career level; back to the career menu");
    world().loadScene(core::scene_names::CareerMenu);
  }

  // The level's facts from the lasting copy of the record (the defaults where it is short).
  GameData fromFile;
  // Points at the sound manager's data or at fromFile, which is declared outside the branches so
  // that it lives as long as the pointer is used.
  const GameData* record = nullptr;
  if (auto* sm = world().instance<CareerSoundManager>()) {
    record = &sm->data;
  } else {
    CareerSave(world().files(), SaveHolder::CareerSoundManager).ReadJsonData(fromFile);
    record = &fromFile;
  }
  const Levels defaults = defaultLevels();
  const Levels& levels = record->levels;
  // Clamped because the index comes from a saved file: -1 is shown as index 0, "Level - 1", and
  // the warning below reports it.
  const int index = std::clamp(levels.SelectedMap, 0, kLevelCount - 1);
  if (index != levels.SelectedMap)
    engine::logWarning(
        fmt::format("LoadingCar: the record selects level index {}, shown as {}", levels.SelectedMap, index));
  const auto i = static_cast<std::size_t>(index);
  if (modeName) modeName->text = "Level - " + std::to_string(index + 1);
  if (mapName) mapName->text = mapNameOf(selected);
  if (numOfLap) numOfLap->text = "Laps-" + std::to_string(entry(levels.laps, defaults.laps, i));
  if (distanceMeter) distanceMeter->text = timeLimitText(entry(levels.timeInSec, defaults.timeInSec, i));
}

void LoadingManage::onFrame() {
  if (percent) percent->text = fmt::format("{}%", counter);
  // The bar fills as the figure counts, and never shows less than the load has done.
  if (perSlider) {
    // With the counter at 40 and the load at 0.553, the bar stands at 55 while the percent label
    // still reads 40.
    float shown = counter;
    if (operation_ && !operation_->isDone) shown = std::max(shown, std::floor(operation_->progress * 100.0f));
    perSlider->setValue(shown);
  }
}

void LoadingManage::registerOperations(engine::Operations& ops) {
  ops.add("onSliderValueChange", &LoadingManage::onSliderValueChange);
}

void LoadingManage::onSliderValueChange(float value) {
  if (perSlider) perSlider->setValueWithoutNotify(value);
}

engine::Sequence LoadingManage::countUp() {
  while (counter < 98) {
    // Starting from 0 this takes 49 steps of 2 and stops at 98, so the count alone never claims
    // that the load is complete.
    counter = std::min(counter + 2, 98.0f);
    co_await engine::wait(0.0001f);
  }
}

engine::Sequence LoadingManage::loadLevel() {
  co_await engine::wait(kLoadDelaySeconds);
  co_await engine::nextFrame();
  engine::log("LoadingCar: loading " + target_);
  operation_ = world().loadSceneAsync(target_);
  if (!operation_) co_return;
  // The new scene may not take over until the loop below sees progress reach 0.9.
  operation_->allowActivation = false;
  while (!operation_->isDone) {
    if (operation_->progress >= 0.9f) operation_->allowActivation = true;
    // A failed load may never become done, so without this exit the loop would go on waiting.
    if (operation_->failed) co_return;
    co_await engine::nextFrame();
  }
}

}  // namespace career

// SplashManager: the planet list, the level choice with medals and locks, and the race start.
#include <array>

#include "core/scene_names.hpp"
#include "engine/app/app_services.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hangar/hangar_keys.hpp"
#include "hangar/hangar_view.hpp"
#include "hangar/splash_manager.hpp"
#include "hover_race/sound/sound_manager.hpp"
#include "services/scene_fader.hpp"

namespace hangar {

namespace {

using core::scene_names::Planets;

// Six rewards per planet: first level 1st to 3rd, then second level 1st to 3rd.
constexpr std::array<std::array<int, 6>, 5> kRewards = {{
    {25, 15, 5, 30, 20, 10},
    {50, 30, 20, 60, 40, 30},
    {75, 65, 35, 90, 75, 40},
    {100, 80, 50, 120, 90, 60},
    {120, 100, 75, 130, 110, 90},
}};

// The same string serves twice: chooseLevel loads it as a scene, and UnlockedPlanet reads it as
// the preference key that tells whether that level has been finished.
std::string secondLevelScene(std::string_view planet) { return core::scene_names::spaceRaceScene(planet, 2); }

// Does nothing for a null object or one without a Button, so a lock whose parent is missing or
// plain is skipped quietly.
void setInteractable(engine::GameObject* object, bool interactable) {
  if (!object) return;
  if (auto* button = object->getComponent<engine::Button>()) button->interactable = interactable;
}

}  // namespace

// The order of the pointers must match both the rows of kRewards and the order in rewardsOf.
// assign replaces the old contents, so a second call leaves six entries per list, not twelve.
void SplashManager::fillRewardLists() {
  std::vector<int>* lists[] = {&marcury, &venus, &earth, &mars, &jupiter};
  for (std::size_t p = 0; p < 5; ++p) lists[p]->assign(kRewards[p].begin(), kRewards[p].end());
}

// Returns a pointer to the member list, not a copy, or null for an index outside 0 to 4.
const std::vector<int>* SplashManager::rewardsOf(int planet) const {
  const std::vector<int>* lists[] = {&marcury, &venus, &earth, &mars, &jupiter};
  return planet >= 0 && planet < 5 ? lists[planet] : nullptr;
}

void SplashManager::LevelSelectScreenListener(std::string value) {
  // Planet names are tried first, and the position in Planets becomes the planet index used for
  // titles, rewards, medals and locks. A value that matches nothing here or below is ignored
  // without a sound.
  for (int i = 0; i < static_cast<int>(Planets.size()); ++i)
    if (value == Planets[static_cast<std::size_t>(i)]) {
      buttonSound(kClickSound);
      openPlanet(i);
      return;
    }
  if (value == "Level1" || value == "Level2") {
    buttonSound(kLevelStartSound);
    chooseLevel(value == "Level1" ? 1 : 2);
  } else if (value == "PlanetSelectLevel") {
    buttonSound(kClickSound);
    show(PlanetSelect, false);
    show(LevelSelect, true);
  } else if (value == "PlanetSelectBack") {
    buttonSound(kClickSound);
    show(LevelSelect, false);
    show(SpaceSelect, true);
    show(baseSpaceShip, true);
    // The order matters: chosenLayout hides the arrows and shows the play button, then
    // browsingLayout reverses both. The maintenance and upgrade buttons shown by the first call
    // stay on.
    chosenLayout();
    browsingLayout();
  }
}

// Turns finished second levels into stored unlocks, then redraws the locks from the stored keys.
// The first planet has no lock, so entry i of lockedPlanet belongs to planet i + 1: finishing the
// second level of planet 0 sets planetUnlock(1), which removes lockedPlanet[0].
void SplashManager::UnlockedPlanet() {
  engine::PrefStore& prefs = world().prefs();
  // The next planet opens once this one's second level has been finished.
  for (int i = 0; i + 1 < static_cast<int>(Planets.size()); ++i)
    if (prefs.getInt(secondLevelScene(Planets[static_cast<std::size_t>(i)])) == keys::kHandOver)
      prefs.setInt(keys::planetUnlock(i + 1), keys::kHandOver);
  // Everything is locked first and opened again below, so the screen follows the stored keys and
  // not its earlier state. The button to block sits on the parent of the lock picture.
  for (const ObjectRef& lock : lockedPlanet) {
    show(lock, true);
    if (lock) setInteractable(lock->parent(), false);
  }
  for (std::size_t i = 0; i < lockedPlanet.size(); ++i) {
    if (prefs.getInt(keys::planetUnlock(static_cast<int>(i) + 1)) != keys::kHandOver) continue;
    show(lockedPlanet[i], false);
    if (lockedPlanet[i]) setInteractable(lockedPlanet[i]->parent(), true);
  }
}

// Expects an index within Planets, which the listener's loop guarantees; the name lookup has no
// check of its own, unlike the picture lists.
void SplashManager::openPlanet(int i) {
  const auto index = static_cast<std::size_t>(i);
  const std::string planet(Planets[index]);
  if (nameOfPlanet && index < planetTitle.size()) nameOfPlanet->sprite = planetTitle[index];
  if (planetImageSet && index < planetImage.size()) planetImageSet->sprite = planetImage[index];
  if (circleText) circleText->text = "0" + std::to_string(i + 1);

  engine::PrefStore& prefs = world().prefs();
  // The lists exist once the game was started from the home screen; fill them if not.
  if (marcury.empty()) fillRewardLists();
  if (const std::vector<int>* rewards = rewardsOf(i)) {
    for (std::size_t j = 0; j < rewards->size(); ++j) {
      // The reward keys carry no planet in their name, so opening another planet overwrites them.
      // They hold the rewards of the planet opened last, numbered 0 to 5.
      prefs.setInt(keys::reward(static_cast<int>(j)), (*rewards)[j]);
      if (j < rewardPrize.size() && rewardPrize[j]) rewardPrize[j]->text = std::to_string((*rewards)[j]);
    }
  }
  if (auto* hub = world().instance<hover_race::SoundManager>()) hub->RewardSet();

  // Places are stored under level numbers counted from 1 across the planets, two for each: planet
  // 0 uses 1 and 2, planet 2 uses 5 and 6.
  const int first = prefs.getInt(keys::levelPosition(2 * i + 1));
  const int second = prefs.getInt(keys::levelPosition(2 * i + 2));
  // For now this is the bare planet name; chooseLevel replaces it with the name of the race scene.
  prefs.setString(keys::CurrentScene, planet);
  currentPlenetName = planet;
  show(LevelSelect, false);
  show(PlanetSelect, true);

  // The key that is just the planet's name tells whether its second level is open. chooseLevel
  // tests the same key again.
  const bool unlocked = prefs.getInt(planet) == keys::kHandOver;
  show(lockedLevel, !unlocked);
  if (Level2Button) Level2Button->interactable = unlocked;
  showMedals(first, level1Medals, level1Main);
  showMedals(second, level2Medals, level2Main);
}

void SplashManager::showMedals(int place, std::vector<ObjectRef>& placeholders, ObjectRef& medal) {
  if (place >= 1 && place <= 3) {
    for (const ObjectRef& p : placeholders) show(p, false);
    show(medal, true);
    // Places count from 1 and textures from 0, so place 3 takes levelMedals[2]. With a shorter
    // list the medal is still shown, with the texture it already had.
    if (medal && static_cast<std::size_t>(place - 1) < levelMedals.size())
      if (auto* image = medal->getComponent<engine::RawImage>())
        image->texture = levelMedals[static_cast<std::size_t>(place - 1)];
    return;
  }
  // No medal, or a place without one (4 and 5): the placeholders, so nothing of the planet
  // opened before stays on show.
  for (const ObjectRef& p : placeholders) show(p, true);
  show(medal, false);
}

void SplashManager::chooseLevel(int level) {
  engine::PrefStore& prefs = world().prefs();
  const std::string& planet = currentPlenetName;
  // Without a planet opened before, there is no name to build the keys and scene from.
  if (planet.empty()) return;
  if (level == 2 && prefs.getInt(planet) != keys::kHandOver) return;  // still locked
  // For a planet named "Mars" and level 2 this stores "MarsLevel2".
  prefs.setString(keys::Level, planet + (level == 1 ? "Level1" : "Level2"));
  if (level == 2) {
    world().app().vibrate();
    // From the planet's name: a second press must not give "Mars11".
    prefs.setString(keys::CurrentScene, secondLevelScene(planet));
  } else {
    prefs.setString(keys::CurrentScene, core::scene_names::spaceRaceScene(planet, 1));
  }
  show(PlanetSelect, false);
  // Reads back the key written above, so the scene that loads is the one recorded as current.
  loadRace(prefs.getString(keys::CurrentScene));
}

void SplashManager::loadRace(const std::string& scene) {
  if (sceneFader)
    sceneFader->startFadeAndLoadScene(services::FadeDirection::In, scene);
  else
    world().loadScene(scene);
}

}  // namespace hangar

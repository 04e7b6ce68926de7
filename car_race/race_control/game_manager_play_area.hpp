#pragma once
// The controller of each career race scene ("Level1" to "Level15"), on top of the racing kit: it
// picks the player's car for the level, shows the countdown on the start gate, runs the level's
// time limit, decides win or loss when the kit reports the race complete, shows the reward car,
// counts wins towards the rate prompt, owns the in-race sound, music and control toggles and shows
// advertisements. The race is won by reaching the finish before the time limit runs out; the
// finishing place is recorded but does not decide the win.
//
// One per scene, reachable through `Instance`. It listens to the kit's race manager for the
// countdown steps, the pause and the player crossing the finish.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_listener.hpp"

namespace engine {
class AudioSource;
class GameObject;
class Slider;
class Text;
class TextMesh;
class Toggle;
}  // namespace engine

namespace car_race {

class GameManagerPlayArea : public engine::Component, public kits::racing::RaceListener {
 public:
  // --- scene references -------------------------------------------------------------------------
  /// The four player-car templates and the four reward-car displays, in car order 0 to 3.
  std::vector<engine::Template> allCars;
  std::vector<engine::Ref<engine::GameObject>> allCarsReward;
  /// Template of the career's sound manager, made when the app starts in a race scene.
  engine::Template soundManager;
  /// 0 sound, 1 music, 2 tilt, 3 touch; sprites 0 sound on, 1 off, 2 music on, 3 off, 4 tilt on, 5 off.
  std::vector<engine::Ref<engine::Toggle>> settingToggles;
  std::vector<engine::Sprite> toggle_on_off;
  engine::Ref<engine::GameObject> Activator;
  engine::Ref<engine::Text> carNameText;
  /// The 3D text over the start gate.
  engine::Ref<engine::TextMesh> countDown;
  engine::Ref<engine::GameObject> firework;
  engine::Ref<engine::Slider> topSpeed;
  engine::Ref<engine::Slider> handling;
  engine::Ref<engine::Slider> nitro;
  engine::Ref<engine::Text> topSpeedText;
  engine::Ref<engine::Text> handlingTxt;
  engine::Ref<engine::Text> nitroText;
  engine::Ref<engine::GameObject> rainSoundMain;
  engine::Ref<engine::GameObject> rainSoundSecond;
  engine::Ref<engine::GameObject> reverseText;
  /// The start gate; its material's emission map shows the countdown light.
  engine::Ref<engine::GameObject> racegateStarting;
  /// Shown on the race-complete panel when the clock runs out before the finish.
  engine::Ref<engine::GameObject> timeUp;
  /// Red 3, red 2, red 1, green GO.
  std::vector<engine::Texture> emmisionTexture;
  /// Filled with the opponents when the kit spawns them.
  std::vector<engine::Ref<engine::GameObject>> allAICars;
  std::vector<engine::Ref<engine::GameObject>> pathPoints;
  float speed = 0.1f;

  // --- state --------------------------------------------------------------------------------------
  int currentLevel = 0;
  std::string carName;
  /// Seconds left; starts at the level's time limit.
  float time = 0;
  std::string timeInString;
  float endingTime = 0;
  bool finishLine = false;
  bool winRace = false;
  bool losePlayer = false;
  bool moveToPlayer = false;
  std::vector<engine::Ref<engine::AudioSource>> allSoundSources;
  float startTime = 0;

  // --- operations ---------------------------------------------------------------------------------
  void AddPayerCar();
  void AfterRaceFinish();
  void CountDown(const std::string& value);
  void RewardData(int level);
  void SetNewCarSpecification(int level);
  void SoundCall(bool on);
  void MusicCall(bool on);
  void TiltCall(bool on);
  void TouchCall(bool on);
  void CheckForSoundStatus(bool on);
  void CheckForMusicStatus(bool on);
  void PlayButtonSound(int n);
  void Show_InterisialAdd();
  void Show_Hide_BannnerAd(bool show);

  // --- engine and kit -------------------------------------------------------------------------------
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;
  void countdownStep(const std::string& value) override { CountDown(value); }
  void racersSpawned() override;
  void playerFinishLine() override { finishLine = true; }
  void racePaused(bool paused) override;

 private:
  engine::Sequence cameraSequence();
  engine::Sequence lossAdvert();
  void showGateLight(std::size_t index);
  void setToggleSprite(std::size_t toggle, std::size_t sprite);
  void showRecordedSettings(bool soundOn, bool musicOn);
  void switchControls();
};

}  // namespace car_race

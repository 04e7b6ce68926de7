#pragma once
// The controller of one hover-race scene: picks the player's ship, holds the pre-race panel,
// keeps the lap clock and the lap, speed and stock displays, runs nitro and shield with their
// cool-downs and the pause menu, ends the race (finish, elimination, time out) and, when the
// player leaves, writes the reward, the level result and the hand-over flags for the hangar.

#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/world.hpp"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RawImage;
class Text;
}  // namespace engine

namespace hover_race {

class LapTimeUI;
class ShipUI;
class VehicleMovement;

enum class MyControl { touch = 0, acce = 1 };

class GameManager : public engine::Component {
 public:
  // --- scene ------------------------------------------------------------------------------------
  int numberOfLaps = kDefaultLaps;
  int CurrentLevel = 0;
  /// Every ship model the player may own, named as the hangar names them; the chosen one is
  /// activated.
  std::vector<engine::Ref<engine::GameObject>> allShips;
  engine::Ref<LapTimeUI> lapTimeUI;
  /// Result banner (child 1 final time, child 2 place), shown for 3 s at the end.
  engine::Ref<engine::GameObject> gameOverUI;
  /// Final standings panel; its child 1 holds the buttons, revealed after the banner.
  engine::Ref<engine::GameObject> scoreBoard;
  /// Title picture of the crash / out-of-time panel; its parent is that panel.
  engine::Ref<engine::RawImage> crash_out_title;
  /// Titles for that panel (crash_panel::kCrashTitle, kOutOfTimeTitle).
  std::vector<engine::Texture> OutOfRank_Crash;
  engine::Ref<engine::GameObject> touchControl;
  /// On-screen race controls, enabled only while racing.
  engine::Ref<engine::Canvas> raceControls;
  engine::Ref<engine::Canvas> lapUI;
  engine::Ref<engine::GameObject> minimap;
  engine::Ref<engine::GameObject> pauseAlert;
  /// Pre-race panel; its child 1 is the first-race hint.
  engine::Ref<engine::GameObject> beforeGameStart;
  /// Speed-warp effect, shown above speed 50.
  engine::Ref<engine::GameObject> warpSystem;
  /// Control-mode icons: 0 shown in tilt mode, 1 in touch mode.
  std::vector<engine::Sprite> controlIcon;
  /// The control-mode button (carries an Image).
  engine::Ref<engine::GameObject> controlIconChange;
  /// Shield and nitro buttons; each has a picture as child 1, lit while usable.
  engine::Ref<engine::Button> ShieldObj;
  engine::Ref<engine::Button> NitroObj;
  /// Cool-down gauges, filled 0 to 1.
  engine::Ref<engine::Image> sliderShield;
  engine::Ref<engine::Image> NitroSlider;
  engine::Ref<engine::Text> shieldRemaining;
  engine::Ref<engine::Text> nitroRemaining;
  /// Rewards for places 1 to 3, shown before the race.
  std::vector<engine::Ref<engine::Text>> allRewardValues;
  engine::Ref<engine::Text> levelNo;
  engine::Ref<engine::Text> Totallaps;
  engine::Ref<engine::Image> planetName;
  /// Planet pictures for levels 1-2, 3-4, 5-6, 7-8 and 9-10.
  std::vector<engine::Sprite> allPlanet;
  /// Holds the intro timeline player.
  engine::Ref<engine::GameObject> cutSceneManager;
  /// Overlay picture hidden, with its parent, when the race starts.
  engine::Ref<engine::RawImage> textureChange;
  /// The wrong-way sign shown by the ship's GizmoObject.
  engine::Ref<engine::GameObject> wrongSide;

  // --- run time ---------------------------------------------------------------------------------
  engine::Ref<VehicleMovement> vehicleMovement;
  engine::Ref<ShipUI> shipUI;
  /// The player's display name ("UserName").
  std::string finalShipName;
  /// Seconds spent in each lap.
  std::vector<float> lapTimes;
  /// Index of the lap being driven.
  int currentLap = 0;
  bool isGameOver = false;
  /// Set when an elimination pass takes the player out: an eliminated player has no place to
  /// be paid for, whatever row the unfinished time sorts into.
  bool playerEliminated = false;
  bool raceHasBegun = false;
  MyControl controls = MyControl::touch;
  bool controlChange = false;
  /// True while the matching cool-down runs (both set at start).
  bool nitroBool = false;
  bool shieldBool = false;
  /// Nitro and shield cool-down progress, 0 to 10 in steps of 0.1.
  float countTime = 0;
  float countTime1 = 0;

  // --- buttons ----------------------------------------------------------------------------------
  void Nitro();
  void Shield();
  void Fire();
  void Pause();
  void PauseAlertButton(int value);
  void SkipDemo();
  void ControlChange();
  /// 0 home, 1 resume, 2 leave, 3 collect the result and leave, 4 leave after a crash.
  void PauseAlertManager(int value);

  // --- other components -------------------------------------------------------------------------
  bool IsActiveGame() const { return raceHasBegun && !isGameOver; }
  void PlayerCompletedLap();
  void SetScoreBoard();
  void Venus1Eliminate();
  void RunOutOfTime();
  void RemainingNitroShield();
  void CurrentHealth();
  void DisableInStart(bool value);
  int getPositionCalculate(int lvlNo) const;
  void setPositionCalculate(int lvlNo, int position);

  /// The crash / out-of-time panel shown with title `titleIndex` of OutOfRank_Crash.
  void showCrashPanel(int titleIndex);

  void onCreate() override;
  void onEnable() override;
  void onStart() override;
  void onFrame() override;
  void registerOperations(engine::Operations& ops) override;

  /// Laps of this race for the other racers: the controller's count, else the default.
  static int raceLaps(const engine::World& world) {
    const GameManager* game = world.instance<GameManager>();
    return game ? game->numberOfLaps : kDefaultLaps;
  }

  static constexpr int kDefaultLaps = 3;
  static constexpr float kCoolDownTick = 0.1f;
  static constexpr float kCoolDownFull = 10.0f;
  static constexpr float kScoreBoardRevealSeconds = 3.0f;
  /// Seconds of game time between "Go!" and the start of every racer's clock.
  static constexpr float kClockStartAfterGo = 0.6f;
  /// Without a countdown text (a race scene with no intro) the clock starts this soon.
  static constexpr float kClockStartWithoutIntro = 0.1f;

 private:
  engine::Sequence raceClock();
  // The race's countdown text: the player's ship's, else the race companion's; empty in a race
  // without an intro.
  engine::Ref<engine::Text> countdownText() const;
  // The player's race is over: clock stopped, final time shown, ship stilled, controls off.
  void endPlayerRace();
  void collectResult();
  void goHome();
  // The scene's lap labels, else the shared ones.
  LapTimeUI* lapLabels() const;
  // Steering controls, `controls` and the mode button's icon for `mode`.
  void showControlMode(MyControl mode);

  // What tells the nitro and shield buttons apart: stock key, empty-stock log line, cool-down
  // task name and the state and widgets of that button. Valid while this controller lives.
  struct StockButton {
    std::string_view key;
    const char* emptyLine;
    const char* coolDown;
    bool& running;
    float& progress;
    engine::Ref<engine::Image>& gauge;
    engine::Ref<engine::Button>& button;
  };
  StockButton stockButton(bool nitro);
  // One press of the nitro (true) or shield button: spends one from the stock and locks the
  // button for its cool-down.
  void useStock(bool nitro);
  void coolDownTick(bool nitro);
};

}  // namespace hover_race

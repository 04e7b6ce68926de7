#pragma once
// The race scene's interface and the race's holder of the career record: starting grid, the
// head-up display of each race type, live standings, speedometer and nitro gauge, timed messages,
// the wrong-way warning, screen fades and the results with the player's place. When the race is
// complete it records the result, unlocks the next level and saves "data.json"; its buttons
// restart the level, go on to the next one or leave for the career menu.
//
// One per race scene, reachable through `instance`.
//
// The record: read on creation, at the finish and after each save. A missing, damaged or short
// record (fewer than fifteen levels or four cars, a selected level outside them) is replaced by
// the first-run values, read-only: the race runs, the reason is logged once, and nothing is
// written back. A car's texture index outside 0..3 reads as texture 0 for that car alone (logged
// once); the race records as usual.

#include <deque>
#include <string>
#include <vector>

#include "career/save/game_data.hpp"
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/render/color.hpp"
#include "kits/racing/race_listener.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
class TextMesh;
}  // namespace engine

namespace kits::racing {
class CarController;
class DriftPoints;
class RacerStatistics;
}  // namespace kits::racing

namespace car_race {

struct RacerInfoUI {
  engine::Ref<engine::Text> position;
  engine::Ref<engine::Text> name;
  engine::Ref<engine::Text> vehicleName;
  engine::Ref<engine::Text> bestLapTime;
  engine::Ref<engine::Text> totalTime;
};

struct RacingUI {
  engine::Ref<engine::Text> rank;
  engine::Ref<engine::Text> lap;
  engine::Ref<engine::Text> currentLapTime;
  engine::Ref<engine::Text> previousLapTime;
  engine::Ref<engine::Text> bestLapTime;
  engine::Ref<engine::Text> totalTime;
  engine::Ref<engine::Text> countdown;
  engine::Ref<engine::Text> raceInfo;
  engine::Ref<engine::Text> finishedText;
  std::vector<RacerInfoUI> inRaceStandings;
  engine::Color playerColor = engine::Color::green;
  engine::Color normalColor = engine::Color::white;
  engine::Ref<engine::Text> wrongwayText;
  engine::Ref<engine::Image> wrongwayImage;
};

struct DriftingUI {
  engine::Ref<engine::GameObject> driftPanel;
  engine::Ref<engine::Text> totalDriftPoints;
  engine::Ref<engine::Text> currentDriftPoints;
  engine::Ref<engine::Text> driftMultiplier;
  engine::Ref<engine::Text> driftStatus;
  engine::Ref<engine::Text> goldPoints;
  engine::Ref<engine::Text> silverPoints;
  engine::Ref<engine::Text> bronzePoints;
};

struct DriftResults {
  engine::Ref<engine::Text> totalPoints;
  engine::Ref<engine::Text> driftRaceTime;
  engine::Ref<engine::Text> bestDrift;
  engine::Ref<engine::Text> longestDrift;
  engine::Ref<engine::Image> gold;
  engine::Ref<engine::Image> silver;
  engine::Ref<engine::Image> bronze;
};

struct VehicleUI {
  engine::Ref<engine::Text> currentSpeed;
  engine::Ref<engine::Text> currentGear;
  engine::Ref<engine::Image> nitroBar;
  engine::Ref<engine::TextMesh> speedText3D;
  engine::Ref<engine::TextMesh> gearText3D;
  engine::Ref<engine::TextMesh> speedUnit;
  engine::Ref<engine::GameObject> needle;
  float minNeedleAngle = -20;
  float maxNeedleAngle = 220;
  float rotationMultiplier = 0.85f;
  float needleRotation = 0;
};

struct Rewards {
  engine::Ref<engine::Text> rewardCurrency;
  engine::Ref<engine::Text> rewardVehicle;
  engine::Ref<engine::Text> rewardTrack;
};

class RaceUI : public engine::Component, public kits::racing::RaceListener {
 public:
  static constexpr std::string_view datafile = "data.json";

  // --- panels and labels (scene content) ---------------------------------------------------------
  engine::Ref<engine::GameObject> startingGridPanel;
  engine::Ref<engine::GameObject> racePanel;
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> failRacePanel;
  engine::Ref<engine::GameObject> raceCompletePanel;
  engine::Ref<engine::GameObject> raceResultsPanel;
  engine::Ref<engine::GameObject> driftResultsPanel;
  engine::Ref<engine::GameObject> replayPanel;
  std::vector<RacerInfoUI> startingGrid;
  std::vector<RacerInfoUI> raceResults;
  RacingUI racingUI;
  DriftingUI driftUI;
  VehicleUI vehicleUI;
  DriftResults driftResults;
  Rewards rewardTexts;
  engine::Ref<engine::Text> failTitle;
  engine::Ref<engine::Text> failReason;
  engine::Ref<engine::Text> mypos;
  engine::Ref<engine::Text> raceCompletePos;
  engine::Ref<engine::Image> progressBar;
  engine::Ref<engine::Image> screenFade;
  float fadeSpeed = 0.5f;
  bool fadeOnStart = true;
  bool fadeOnExit = true;
  /// Where Exit goes: the career menu.
  std::string menuScene;
  std::deque<std::string> raceInfos;
  engine::Ref<engine::GameObject> exit;
  engine::Ref<engine::GameObject> next;
  engine::Ref<engine::Image> speedMeter;
  engine::Ref<engine::Text> wontime;

  // --- state ----------------------------------------------------------------------------------------
  /// Set once the results have been recorded; the kit's cars stop driving then.
  bool raceIsComplete = false;
  career::GameData data;
  std::string path;

  /// Whether the record read at creation can be recorded into (see the top of this file).
  bool recordWritable() const { return writable_; }
  int myRank() const { return myRank_; }
  int selectedLevel() const { return data.levels.SelectedMap; }

  // --- operations --------------------------------------------------------------------------------------
  void ReadJsonData();
  void SaveJsonData();
  void SaveTempData();
  void SaveRewardTexture(int car);
  void StopMovement();
  void FadeScreenOut();
  void ScreenFadeOut(float speed);
  void ScreenFadeIn(float speed, const std::string& scene);
  void StartCountDown(float seconds);
  void PauseResume();
  void NextLevel();
  void Restart();
  void Exit();
  void UpdateUIPanels();
  void RefreshInRaceStandings();
  void SetCountDownText(const std::string& text);
  void SetFinishedText(const std::string& word);
  void SetFailRace(const std::string& title, const std::string& reason);
  void SetRewardText(const std::string& currency, const std::string& vehicle, const std::string& track);
  void DisableRacePanelChildren();
  void ShowRaceInfo(const std::string& text, float seconds, const engine::Color& colour);
  void ShowDriftRaceInfo(const std::string& text, const engine::Color& colour);

  // --- engine and kit ------------------------------------------------------------------------------------
  void onCreate() override;
  void onStart() override;
  void onFrame() override;
  void onDestroy() override;
  void registerOperations(engine::Operations& ops) override;
  void raceStateChanged(kits::racing::RaceState) override { UpdateUIPanels(); }
  void countdownStep(const std::string& value) override { SetCountDownText(value); }
  void countdownCleared() override { SetCountDownText(""); }
  void racersSpawned() override { RefreshInRaceStandings(); }
  void rewardText(const std::string& c, const std::string& v, const std::string& t) override {
    SetRewardText(c, v, t);
  }
  void failRace(const std::string& title, const std::string& reason) override { SetFailRace(title, reason); }
  void raceEnded(const std::string& word) override {
    DisableRacePanelChildren();
    SetFinishedText(word);
  }
  void raceInfo(const std::string& text, float seconds, const engine::Color& colour) override {
    ShowRaceInfo(text, seconds, colour);
  }
  void driftInfo(const std::string& text, const engine::Color& colour) override {
    ShowDriftRaceInfo(text, colour);
  }
  void replayStarted() override { ScreenFadeOut(fadeSpeed); }

 private:
  void handLevelToKit();
  void ClearUI();
  void ConfigureUiBasedOnRaceType();
  void UpdateAlternative();
  void raceTypeDisplay();
  void stateDisplay();
  void vehicleGauges();
  void defaultDisplay();
  void lapDisplay();
  void timeTrialDisplay();
  void checkpointDisplay();
  void eliminationDisplay();
  void startingGridDisplay();
  void wrongWayDisplay();
  void resultsDisplay();
  void driftResultsDisplay();
  void SetRaceFinishData();
  std::string previousLapText() const;
  std::string bestLapText() const;
  bool isPlayerRacer(const kits::racing::RacerStatistics& racer) const;
  void loadScene(const std::string& scene);
  engine::Sequence infoSequence(std::string text, float seconds, engine::Color colour);
  engine::Sequence driftInfoSequence(std::string text, engine::Color colour);
  engine::Sequence fadeOut(float speed);
  engine::Sequence fadeIn(float speed, std::string scene);

  engine::Ref<kits::racing::RacerStatistics> player_;
  engine::Ref<kits::racing::DriftPoints> drift_;
  engine::Ref<kits::racing::CarController> car_;
  bool raceComplete_ = true;
  int myRank_ = 0;
  bool writable_ = true;
  std::vector<std::string> texturesMended_;  // the lines already logged for mended texture indices
  bool problemLogged_ = false;
};

}  // namespace car_race

#pragma once
// The interface of a hover race: pre-race panel, race controls, lap display, pause menu, result
// banner, scoreboard and crash / out-of-time panel. Objects are named after the scene fields that
// refer to them ("scoreBoard", "pauseAlert", "textRanks0", ...), so scripts and tests find them
// by name; children sit in the order the race components address them by index.

#include <vector>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RawImage;
class Text;
class World;
}  // namespace engine

namespace hover_race {
class GameManager;
}

namespace scenes::space {

struct RaceLevel;

/// The crash / out-of-time panel's title pictures, as the race picks them.
inline constexpr const char* kCrashTitle = "Crash Title";
inline constexpr const char* kOutOfRankTitle = "Out Of Rank Title";
inline constexpr const char* kOutOfTimeTitle = "Out Of Time Title";

struct RaceHud {
  /// The race's countdown text, written by the intro timeline.
  engine::Text* timerText = nullptr;
  /// The pre-race panel's level, laps and rewards, which leave as the countdown begins.
  engine::GameObject* raceInfo = nullptr;
  engine::Canvas* raceControls = nullptr;
  engine::Canvas* lapUI = nullptr;
  engine::GameObject* touchControl = nullptr;
  engine::GameObject* minimap = nullptr;
  engine::GameObject* pauseAlert = nullptr;
  engine::GameObject* beforeGameStart = nullptr;
  engine::GameObject* controlIconChange = nullptr;
  engine::GameObject* gameOverUI = nullptr;
  engine::GameObject* scoreBoard = nullptr;
  engine::GameObject* wrongSide = nullptr;
  engine::Button* ShieldObj = nullptr;
  engine::Button* NitroObj = nullptr;
  engine::Image* sliderShield = nullptr;
  engine::Image* NitroSlider = nullptr;
  engine::Text* shieldRemaining = nullptr;
  engine::Text* nitroRemaining = nullptr;
  std::vector<engine::Text*> allRewardValues;
  engine::Text* levelNo = nullptr;
  engine::Text* Totallaps = nullptr;
  engine::Image* planetName = nullptr;
  engine::RawImage* crash_out_title = nullptr;
  engine::RawImage* textureChange = nullptr;
  // Race order and times.
  std::vector<engine::Text*> textRanks;
  std::vector<engine::Text*> time;
  std::vector<engine::Text*> rewards;
  engine::Text* rankInAllPlayer = nullptr;
  std::vector<engine::Text*> lapTimeLabels;
  engine::Text* finalTimeLabel = nullptr;
  engine::Text* timer = nullptr;
  // The player's ship labels (under `shipUI`), gauges and counters.
  engine::GameObject* shipUI = nullptr;
  engine::Text* currentSpeedText = nullptr;
  engine::Text* currentLapText = nullptr;
  engine::Text* crystalText = nullptr;
  engine::Text* DiamondText = nullptr;
  engine::Image* healthImage = nullptr;
};

/// Builds the interface; every button calls its operation on `game`.
RaceHud buildHud(engine::World& world, hover_race::GameManager& game, const RaceLevel& level, int laps);

}  // namespace scenes::space

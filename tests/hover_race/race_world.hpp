#pragma once
// A small hover-race scene for the component tests: a flat track on the ground layer, the race
// controller and race order with every panel and label they use, the player's ship "Ship-1",
// up to four AI ships, the sound hub and the effect templates. Each test builds its own.

#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"

namespace hover_race {

class AiController;
class FinishLine;
class GameManager;
class LapTimeUI;
class PlayerInput;
class RaceManager1;
class Ship;
class ShipUI;
class SoundManager;
class VehicleAVFX;
class VehicleMovement;
class WayPointValue;

namespace testing {

struct RaceOptions {
  std::string scene = "Marcury";
  int laps = 3;
  int aiShips = 4;
  std::string userName = "Pilot";
  /// "Control": 0 touch, 1 tilt.
  int control = 0;
  /// The ship the hangar chose.
  std::string selectedShip = "Ship-1";
  int health = 100;
  float commonSpeed = 40;
  /// Hub reward table written to "Reward0".."Reward5" before the hub reads it.
  std::vector<int> rewards = {30, 20, 10, 60, 40, 20};
  /// The level number the scene gives the controller.
  int level = 3;
  /// The track tilted about the world x axis, degrees.
  float slopeDegrees = 0;
  /// AI ships as dynamic bodies that hover by themselves (else kinematic, carried by a path).
  bool dynamicAi = false;
};

/// The space game's sound hub "SoundManager" with its four channels and numbered clips ("menu0",
/// "button4", "ship2", "race1", ...), as the hangar and the race scenes bring it.
void buildSoundHub(engine::World& world);

/// The race scene and handles to what the tests look at.
class RaceWorld {
 public:
  explicit RaceWorld(RaceOptions options = {});

  engine::World world;
  RaceOptions options;

  GameManager* gm = nullptr;
  RaceManager1* order = nullptr;
  LapTimeUI* lapTimes = nullptr;
  FinishLine* finish = nullptr;
  SoundManager* hub = nullptr;
  engine::Ref<engine::GameObject> playerShip;
  engine::Ref<VehicleMovement> ship;
  std::vector<engine::GameObject*> aiShips;

  engine::Text* countdown = nullptr;

  /// The countdown text reads "Go!" (what the intro timeline writes at 11 s).
  void go();
  /// "Go!" and the 0.6 s after it, so the race is on.
  void startRace();
  /// Frames of the world's fixed frame time until `seconds` of game time have passed, or until
  /// the time scale drops to 0.
  void runGameSeconds(float seconds);

  engine::GameObject& object(std::string_view path) const;
  engine::Text& text(std::string_view path) const;
  bool active(std::string_view path) const;

  /// Plays of a ship sound id (clip "ship<id>") on the hub's ship channel.
  int shipSoundPlays(int id) const;
  int buttonSoundPlays(int id) const;

  /// A trigger collider on a new object at the origin, for handing to contact hooks.
  engine::Collider& makeTrigger(std::string name, std::string tag = "Untagged", int layer = 0,
                                engine::GameObject* parent = nullptr);
  /// A collision as the ship receives it from `other`, with one contact point.
  static engine::Collision collisionWith(engine::GameObject& other, engine::Vec3 point, engine::Vec3 normal,
                                         engine::Vec3 relativeVelocity = {0, 0, 0});

  Ship& playerTracker() const;
  Ship& aiTracker(int index) const;
  AiController& aiPilot(int index) const;
};

}  // namespace testing
}  // namespace hover_race

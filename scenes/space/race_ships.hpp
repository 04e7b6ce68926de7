#pragma once
// The ships of a hover race: the four models the player may fly ("Ship-1" to "Ship-4", all
// built, inactive, for the race controller to activate the chosen one) and the four AI ships
// carried round their lanes by path followers.

#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
class Text;
class World;
}  // namespace engine
namespace hover_race {
class ShipUI;
}

namespace scenes::space {

/// Tuning of one ship model the hangar sells.
struct ShipModel {
  std::string name;
  /// `CommonSpeed`: forward push in newtons (the ship's mass sets what it does).
  float commonSpeed = 0;
  /// Extra push for speed upgrades 1, 2 and 3.
  std::vector<int> upgradeSpeed;
  int health = 100;
  /// Thruster flames and exhaust lights the model carries.
  int thrusters = 3;
  int exhaustLights = 3;
};

/// The four models, "Ship-1" to "Ship-4", in the hangar's order.
const std::vector<ShipModel>& shipModels();

/// Mass of every racing ship in kilograms, and its linear drag per second.
inline constexpr float kShipMass = 10;
inline constexpr float kShipDrag = 0.1f;

struct PlayerShipSetup {
  engine::Vec3 position;
  engine::Quat rotation;
  engine::Text* timerText = nullptr;
  engine::GameObject* nearPointBeforeFinish = nullptr;
  hover_race::ShipUI* shipUI = nullptr;
};

/// The four player models at the player's grid slot, each inactive, tagged "Player".
std::vector<engine::GameObject*> buildPlayerShips(engine::World& world, const PlayerShipSetup& setup);

struct AiShipSetup {
  /// 1 to 4; the ship is named "Enemy-" + index.
  int index = 1;
  /// The centre line at hover height, which the ship's path animation follows, where along it
  /// the ship starts, and its lane (across the line) at the start.
  std::vector<engine::Vec3> centre;
  float startDistance = 0;
  float startLane = 0;
  /// The lanes it may change to.
  std::vector<float> lanes;
  /// The level's pace for this ship, units per second.
  float pace = 60;
  engine::Text* timerText = nullptr;
};

/// One AI ship, tagged "Enemy", with its finish sensor, its path follower held until the race
/// starts and the driver that sets its pace and lane (`AiDriver`; the caller links the drivers
/// of a race as rivals).
engine::GameObject& buildAiShip(engine::World& world, const AiShipSetup& setup);

}  // namespace scenes::space

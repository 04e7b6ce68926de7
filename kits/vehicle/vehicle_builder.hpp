#pragma once
// Builds a missions car: the root (tagged "Player", with the body's solid collider and the
// VehicleController), the body trigger "CAR_BODY", the four wheel colliders "FL_WHEEL",
// "FR_WHEEL", "RL_WHEEL", "RR_WHEEL" (tagged by name), and the "CAR_POS" point beside the
// driver's door where a waiting passenger walks to.

#include <string>

#include "engine/math.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace kits::vehicle {

inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kBodyTag = "CAR_BODY";
inline constexpr const char* kPositionTag = "CAR_POS";
inline constexpr const char* kWheelTags[4] = {"FL_WHEEL", "FR_WHEEL", "RL_WHEEL", "RR_WHEEL"};

struct VehicleDef {
  std::string name = "PlayerCar";
  engine::Vec3 position{0, 1, 0};
  float yawDegrees = 0;
  float mass = 1200;
  float wheelRadius = 0.35f;
  float suspensionDistance = 0.3f;
};

engine::GameObject& buildVehicle(engine::World& world, const VehicleDef& def = {});

}  // namespace kits::vehicle

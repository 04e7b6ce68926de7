#pragma once
// The career's set-up of the player's car per level: engine, brakes, top speed, nitro, downforce
// and the chase camera's height damping, applied as the kit's car controller is created (for cars
// that carry ChangeCarTexture), followed by the body colour of the record's car.

#include <array>
#include <optional>

namespace engine {
class World;
}
namespace kits::racing {
class CarController;
class PlayerCamera;
}  // namespace kits::racing

namespace car_race {

class ChangeCarTexture;

struct CarTuning {
  int car = 0;
  int level = 0;
  float topSpeed = 0;
  float engineTorque = 0;
  float brakeTorque = 0;
  std::optional<float> downforce;      // unchanged when empty
  std::optional<float> heightDamping;  // unchanged when empty
  float nitroDepletionRate = 0;
  float nitroRegenerationRate = 0;
};

/// Every tuned row also sets these.
inline constexpr float kTunedBoost = 1100;
inline constexpr float kTunedNitroAddedSpeed = 40;

/// The fifteen rows, one per level, each for the car of that level's group.
const std::array<CarTuning, 15>& careerTuningTable();
/// The row of a car on a level; nothing when the level is not in the car's group.
std::optional<CarTuning> tuningFor(int car, int level);
void applyTuning(kits::racing::CarController& controller, const CarTuning& row,
                 kits::racing::PlayerCamera* camera);

/// The hook the kit runs on every car controller it creates: tunes the player's car from the race
/// interface's record and paints it. Installed once per world by the race scene.
void tuneCareerCar(kits::racing::CarController& controller);
void installCareerCarTuning(engine::World& world);

}  // namespace car_race

/*
 * Gives a wheel two components, one holding the driven and free materials beside flags for its
 * corner, the other holding six newly made rim materials.
 */
#include "scenes/missions/wheel_looks.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "missions/garage/texture_change.hpp"
#include "missions/garage/texture_change_wheel_drive.hpp"

namespace scenes::missions {

void addWheelLooks(engine::GameObject& wheel, int index, const engine::MaterialPtr& driven,
                   const engine::MaterialPtr& free) {
  auto& drive = wheel.addComponent<::missions::Texture_Change_WheelDrive>();
  // Index 2 sets RL alone; an index outside 0 to 3 leaves all four flags false.
  drive.FL = index == 0;
  drive.FR = index == 1;
  drive.RL = index == 2;
  drive.RR = index == 3;
  drive.Car_Color = {driven, free};
  auto& rim = wheel.addComponent<::missions::Texture_Change>();
  rim.Wheel_Rim = true;
  // The names count from 1 but the elements from 0, so "Rim 1" is element 0.
  for (int m = 1; m <= 6; ++m) rim.Car_Color.push_back(engine::makeMaterial("Rim " + std::to_string(m)));
  rim.POS = 1;
}

}  // namespace scenes::missions

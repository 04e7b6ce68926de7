#pragma once
// The looks every missions car's wheel carries, in the garage and in a level: the colour that
// shows whether the drive type turns it, and its rim choice.

#include "engine/render/material.hpp"

namespace engine {
class GameObject;
}

namespace scenes::missions {

/// Adds the drive-type colour (`driven` or `free`) and the six rims to the wheel at `index`
/// (0 front left, 1 front right, 2 rear left, 3 rear right).
void addWheelLooks(engine::GameObject& wheel, int index, const engine::MaterialPtr& driven,
                   const engine::MaterialPtr& free);

}  // namespace scenes::missions

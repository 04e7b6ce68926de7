#pragma once
// The race start's scene content of a career level: the orbiting grid camera on its pivot, the
// start sequence (TaskManager) with the level's name, and the first-race tip panel ("firstPop",
// closed by "#firstPopClose").

#include "engine/math.hpp"

namespace engine {
class Camera;
class GameObject;
class World;
}  // namespace engine

namespace scenes::career {

/// `grid` is where the cars stand, `gate` the start gate (the pivot moves there after the start).
/// `raceCamera` is the race's own view, off until the start sequence hands over to it.
void buildLevelStart(engine::World& world, const engine::Vec3& grid, engine::GameObject& gate,
                     engine::GameObject* endingPoint, engine::Camera& raceCamera);

}  // namespace scenes::career

#pragma once
// The garage's widgets on the menu's car-select panel, wired to a CAR_UPGRADE.

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace missions {
class CAR_UPGRADE;
class Splash;
}  // namespace missions

namespace scenes::missions {

/// Builds the garage view and the customisation view under `panel`, and the three car models.
void buildGaragePanel(engine::World& world, engine::GameObject& panel, ::missions::CAR_UPGRADE& garage,
                      ::missions::Splash& menu);

}  // namespace scenes::missions

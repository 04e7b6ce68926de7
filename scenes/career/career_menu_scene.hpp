#pragma once
// The car career's menu scene ("CareerMenu") with its paint shop, and the loading screen
// ("LoadingCar"). Objects that a component refers to are named after the field ("#coinsText",
// "#LevelSelect", "#textBuy"), so scripts read like the components.

namespace engine {
class World;
}

namespace scenes::career {

/// Registers "CareerMenu", "LoadingCar" and the templates they use.
void registerCareerMenuScenes(engine::World& world);

}  // namespace scenes::career

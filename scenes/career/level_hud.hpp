#pragma once
// The interface of a career race scene: every panel, label and button of the race interface and
// the race controller's reward card, toggles and reverse label. Objects are named after the field
// that holds them ("#raceCompletePanel", "#exit", "#next"), so scripts read like the fields.

namespace engine {
class World;
}

namespace car_race {
class GameManagerPlayArea;
class RaceUI;
}  // namespace car_race
namespace kits::racing {
class RaceManager;
}

namespace scenes::career {

/// Builds the canvas and wires it into both components' fields.
void buildLevelHud(engine::World& world, car_race::RaceUI& ui, car_race::GameManagerPlayArea& game,
                   kits::racing::RaceManager& raceManager);

}  // namespace scenes::career

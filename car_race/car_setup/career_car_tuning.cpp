/*
 * Sets up the player's car for the selected career level through a hook on the racing kit's car
 * creation. installCareerCarTuning adds the hook to the world's list, so it has to run before the
 * cars it should reach are created. For a car that carries ChangeCarTexture, the hook takes the
 * car index from that component and the level from RaceUI, looks up the matching row and writes it
 * to the controller and chase camera. The body colour is set last and does not depend on a row
 * being found.
 */
#include "car_race/car_setup/career_car_tuning.hpp"

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/race_control/level_rules.hpp"
#include "car_race/ui/race_ui.hpp"
#include "engine/game_object.hpp"
#include "engine/render/renderer.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/player_camera.hpp"

namespace car_race {

namespace {
// Kept as a world global, so each world has its own flag and a new world installs the hook again.
struct TuningInstalled {
  bool done = false;
};
constexpr std::optional<float> kSame = std::nullopt;
}  // namespace

const std::array<CarTuning, 15>& careerTuningTable() {
  // Car 0 has levels 0 to 3, car 1 has 4 to 7, car 2 has 8 to 11 and car 3 has 12 to 14. A level
  // appears in one row only, so the order of the rows does not affect the lookup.
  static const std::array<CarTuning, 15> table = {{
      {0, 0, 150, 3000, 3500, kSame, kSame, 0.25f, 0.06f},
      {0, 1, 155, 3100, 3500, kSame, kSame, 0.25f, 0.04f},
      {0, 2, 160, 3200, 3500, kSame, kSame, 0.25f, 0.04f},
      {0, 3, 165, 3300, 3500, kSame, kSame, 0.25f, 0.04f},
      {1, 4, 155, 3100, 3500, kSame, kSame, 0.2f, 0.04f},
      {1, 5, 160, 3200, 3500, 150.0f, kSame, 0.2f, 0.04f},
      {1, 6, 165, 3300, 3500, 150.0f, kSame, 0.2f, 0.04f},
      {1, 7, 170, 3400, 3500, 120.0f, 25.0f, 0.2f, 0.04f},
      {2, 8, 160, 3200, 3500, 120.0f, 25.0f, 0.15f, 0.04f},
      {2, 9, 165, 3300, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
      {2, 10, 170, 3400, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
      {2, 11, 175, 3500, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
      {3, 12, 165, 3300, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
      {3, 13, 170, 3400, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
      {3, 14, 175, 3500, 3500, 200.0f, 25.0f, 0.15f, 0.04f},
  }};
  return table;
}

std::optional<CarTuning> tuningFor(int car, int level) {
  for (const CarTuning& row : careerTuningTable())
    if (row.car == car && row.level == level) return row;
  return std::nullopt;
}

void applyTuning(kits::racing::CarController& controller, const CarTuning& row,
                 kits::racing::PlayerCamera* camera) {
  controller.topSpeed = row.topSpeed;
  controller.engineTorque = row.engineTorque;
  controller.brakeTorque = row.brakeTorque;
  // Level 4 leaves both optional values as they were, level 5 sets downforce to 150 but keeps the
  // camera's damping, and level 7 sets both.
  if (row.downforce) controller.downforce = *row.downforce;
  if (row.heightDamping && camera) camera->heightDamping = *row.heightDamping;
  controller.nitroDepletionRate = row.nitroDepletionRate;
  controller.nitroRegenerationRate = row.nitroRegenerationRate;
  controller.boost = kTunedBoost;
  controller.nitroAddedSpeed = kTunedNitroAddedSpeed;
}

void tuneCareerCar(kits::racing::CarController& controller) {
  engine::World& world = controller.world();
  ChangeCarTexture* paint = controller.gameObject().getComponent<ChangeCarTexture>();
  // Cars without the paint component, such as opponents, leave here untouched.
  if (!paint) return;
  // The scene's reverse label shows while the player's car reverses.
  if (const GameManagerPlayArea* game = world.instance<GameManagerPlayArea>(); game && game->reverseText)
    controller.reverseIndicator = game->reverseText;
  const RaceUI* ui = world.instance<RaceUI>();
  if (!ui) return;
  const int car = paint->carIndex();
  // Car 1 on level 5 gets a top speed of 160; car 1 on level 9 has no row and keeps the values it
  // was created with.
  if (const std::optional<CarTuning> row = tuningFor(car, ui->selectedLevel()))
    applyTuning(controller, *row, world.instance<kits::racing::PlayerCamera>());
  // The record's colour, whether or not a row applied.
  if (paint->renderer && car < static_cast<int>(ui->data.spec.size())) {
    const career::Color c = ui->data.spec[static_cast<std::size_t>(car)].carColor;
    paint->renderer->material().setColor(engine::Color{c.r, c.g, c.b, c.a});
  }
}

void installCareerCarTuning(engine::World& world) {
  auto& installed = world.global<TuningInstalled>();
  if (installed.done) return;
  // The flag is set together with the one registration, so a second call cannot append the hook
  // twice and tune each car twice.
  installed.done = true;
  world.global<kits::racing::CarTuningHooks>().onCreate.emplace_back(&tuneCareerCar);
}

}  // namespace car_race

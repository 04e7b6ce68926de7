#include "scenes/career/level_start.hpp"

#include "car_race/race_control/task_manager.hpp"
#include "car_race/race_control/zu_orbits.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::career {

namespace {
// The grid camera circles this far out from the grid and this high, then sits behind the gate.
constexpr engine::Vec3 kOrbitOffset{0, 6, -25};
constexpr engine::Vec3 kAfterStart{0, 8, -30};
}  // namespace

void buildLevelStart(engine::World& world, const engine::Vec3& grid, engine::GameObject& gate,
                     engine::GameObject* endingPoint, engine::Camera& raceCamera) {
  engine::GameObject& pivot = world.createObject("GridOrbit");
  pivot.transform().setPosition(grid);
  // The view on the grid until the start: the race's own camera is off until then.
  engine::GameObject& camera = world.createObject("startingGridCamera");
  camera.setTag(std::string(engine::tags::MainCamera));
  auto& lens = camera.addComponent<engine::Camera>();
  lens.fieldOfView = 55;
  auto& orbit = pivot.addComponent<car_race::Zu_Orbits>();
  orbit.startingGridCamera = engine::Ref<engine::GameObject>(&camera);
  orbit.startPos = grid + kOrbitOffset;
  orbit.endPos = kAfterStart;
  orbit.EndingGate = engine::Ref<engine::GameObject>(&gate);

  engine::GameObject& canvas = uiCanvas(world, "StartCanvas", nullptr, 20).gameObject();
  engine::GameObject& control = world.createObject("TaskManager");
  auto& task = control.addComponent<car_race::TaskManager>();
  task.startingGridCamera = engine::Ref<engine::Camera>(&lens);
  task.raceCamera = engine::Ref<engine::Camera>(&raceCamera);
  raceCamera.setEnabled(false);
  if (endingPoint) task.endingPoint = engine::Ref<engine::GameObject>(endingPoint);
  // The level's name in the screen's top-left corner, outside the race's panels (their widgets
  // keep to the middle 1280 x 720): it stays up all race, over the results too.
  task.currentLevel =
      engine::Ref<engine::Text>(&uiText(world, "currentLevel", &canvas, "", {{-790, 490}, {260, 44}}, 28));
  // The tip covers the screen and dims the grid behind it: the race waits until it is closed.
  engine::GameObject& tip = uiNode(world, "firstPop", &canvas, {{0, 0}, {1920, 1080}}, false);
  tip.addComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.45f};
  uiBackdrop(world, "firstPop Back", &tip, {760, 320});
  uiText(world, "firstPop Text", &tip,
         "Reach the finish before the clock runs out.\nTilt or touch to steer, the pedal to drive, the "
         "bottle for nitro.",
         {{0, 40}, {700, 160}}, 28);
  uiButton(world, "firstPopClose", &tip, "OK", &task, "FirstTimePopUp", {}, {{0, -110}, {200, 60}});
  task.firstPop = engine::Ref<engine::GameObject>(&tip);
}

}  // namespace scenes::career

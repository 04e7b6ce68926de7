/*
 * Assembles a complete race from one `RaceLevel`. The level's shape becomes a centre line, and the
 * grid slots, AI lanes, props and opening camera pose are all measured along it, so the line and
 * the track plan come first. The controller and the interface follow, because the ships need the
 * interface's countdown text, and the ships precede the props and cameras. Once these objects
 * exist, references to them are handed to `GameManager` and `RaceManager1`. The countdown text
 * links the parts: the intro timeline writes it, while ships, sound companion and autopilot hold
 * references to it.
 */
#include "scenes/space/race_scene.hpp"

#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "core/layers.hpp"
#include "core/tags.hpp"
#include "engine/animation/timeline.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/ai/ai_driver.hpp"
#include "hover_race/combat/ai_manager.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/effects/sky_rotation.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/start_signal.hpp"
#include "hover_race/race_order/lap_time_ui.hpp"
#include "hover_race/race_order/race_manager1.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/ship/space_cam.hpp"
#include "hover_race/sound/play_area_sound_manager.hpp"
#include "hover_race/sound/sound_ids.hpp"
#include "hover_race/sound/sound_manager.hpp"
#include "scenes/space/centre_line.hpp"
#include "scenes/space/chase_rig.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/race_hud.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/race_props.hpp"
#include "scenes/space/race_ships.hpp"
#include "scenes/space/race_templates.hpp"
#include "scenes/space/race_track.hpp"
#include "scenes/space/space_sound_hub.hpp"

namespace scenes::space {

namespace {

// Centre-line samples every this many units: fine enough for the hover ray and the AI lanes.
constexpr float kLineSpacing = 4;
// The intro: the countdown text reads "3", "2", "1" at these seconds, then "Go!".
constexpr double kCountdownAt[] = {8, 9, 10};
// One second after the "1", keeping the beat of the count.
constexpr double kGoAt = 11;
// "Go!" leaves the screen this long after it shows. The text keeps reading "Go!" (the race
// components wait for it, some from later starts), only its object is hidden.
constexpr double kGoShownFor = 1;
// Ships start at, and AI ships keep to, the hover height above the track.
constexpr float kHoverHeight = 1.5f;

// Puts the whole intro on one timeline owned by `holder`: panel off at 8 s, "3", "2", "1" at 8, 9
// and 10 s, the start signal at 11 s, text object off at 12 s. `raceInfo` may be null, and then
// its key is left out.
void buildIntro(engine::GameObject& holder, engine::Text& countdown, engine::GameObject* raceInfo) {
  auto& timeline = holder.addComponent<engine::Timeline>();
  // The keys run long after this function has returned, so they capture this reference by value
  // and test it before use instead of keeping the bare `Text&`.
  engine::Ref<engine::Text> text(countdown);
  // The pre-race information makes way for the countdown, which shows where it was.
  if (raceInfo)
    timeline.addKey(
        kCountdownAt[0],
        [info = engine::Ref<engine::GameObject>(raceInfo)] {
          if (info) info->setActive(false);
        },
        "HideRaceInfo");
  const char* numbers[] = {"3", "2", "1"};
  // `i` pairs the digit with its time: 0 gives "3" at 8 s, 2 gives "1" at 10 s. The digit is
  // copied into a string that the key owns.
  for (int i = 0; i < 3; ++i) {
    timeline.addKey(
        kCountdownAt[i],
        [text, n = std::string(numbers[i])] {
          if (text) text->text = n;
        },
        numbers[i]);
  }
  // Writes the shared constant, not a literal "Go!", so that the text stays equal to the signal
  // the race components compare it with.
  timeline.addKey(
      kGoAt,
      [text] {
        if (text) text->text = std::string(hover_race::kStartSignal);
      },
      std::string(hover_race::kStartSignal));
  timeline.addKey(
      kGoAt + kGoShownFor,
      [text] {
        if (text) text->gameObject().setActive(false);
      },
      "HideCountdown");
  // The duration equals the time of the last key, 11 + 1 = 12 s; a shorter one would end the
  // timeline before the countdown is hidden.
  timeline.setDuration(kGoAt + kGoShownFor);
}

// Derives the lighting from the level's sky colour. The ambient light is that colour doubled: the
// first level's sky of 20, 16, 30 in bytes gives 40, 32, 60.
void buildWorldLook(engine::World& world, const RaceLevel& level) {
  engine::RenderSettings& look = engine::renderSettings(world);
  look.skybox = engine::makeMaterial("Sky " + level.scene, level.skyColor);
  look.skybox->setFloat("_Rotation", 0);
  look.ambientLight = level.skyColor * 2.0f;
  world.createObject("Sky").addComponent<hover_race::Sky_Rotation>();
  engine::GameObject& sun = world.createObject("Sun");
  // A directional light shines the same way everywhere, so the sun needs a rotation but no
  // position.
  sun.transform().setEulerAngles({50, -30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1.2f;
}

}  // namespace

// Builds the scene in dependency order. The templates that the props refer to by name must already
// be registered, which `registerRaceScenes` does before it adds the scenes.
void buildRaceScene(engine::World& world, const RaceLevel& level) {
  core::layers::applyCollisionMatrix(world);
  // The hub comes from the hangar; a race opened on its own makes one (a second hub would
  // remove itself anyway under the keep-first rule) and takes the rewards the hangar stored.
  if (!world.find("SoundManager", true)) buildSpaceSoundHub(world, /*takeStoredRewards=*/true);
  buildWorldLook(world, level);

  // One set of dimensions serves the plan, the track and the props; with differing widths, blocks
  // and pylons would no longer line up with the walls.
  const TrackDimensions dims;
  const CentreLine line(level.shape, kLineSpacing);
  const TrackPlan plan = planTrack(line.length(), dims);
  const RaceTrack track = buildTrack(world, line, plan, level, dims);

  // The controller is created before the interface because the buttons are bound to it, yet most
  // of its fields are filled further down, once the objects they refer to exist.
  engine::GameObject& control = world.createObject("GameManager");
  auto& game = control.addComponent<hover_race::GameManager>();
  auto& order = control.addComponent<hover_race::RaceManager1>();
  const RaceHud hud = buildHud(world, game, level, kRaceLaps);
  auto& shipUi = hud.shipUI->addComponent<hover_race::ShipUI>();
  shipUi.currentSpeedText = engine::Ref(hud.currentSpeedText);
  shipUi.currentLapText = engine::Ref(hud.currentLapText);

  // Grid slots hold the distance along the line in `x` and the offset across it in `y`. The plan
  // must supply at least five: the first for the player, the next four for the AI ships.
  const engine::Vec2 pole = plan.grid.front();
  const std::vector<engine::GameObject*> ships =
      buildPlayerShips(world, {.position = trackPoint(line, pole.x, pole.y, kHoverHeight),
                               .rotation = trackRotation(line, pole.x),
                               .timerText = hud.timerText,
                               .nearPointBeforeFinish = track.lastIndex,
                               .shipUI = &shipUi});
  std::vector<engine::GameObject*> enemies;
  const std::vector<engine::Vec3> centre = line.offsetLine(0, kHoverHeight);
  // `i` runs from slowest to fastest. On the first level, with a pace of 91.9, the four ships get
  // about 83.6, 86.4, 89.1 and 91.9, so the fastest starts from the last slot, `grid[4]`.
  for (int i = 0; i < 4; ++i) {
    const engine::Vec2 slot = plan.grid[static_cast<std::size_t>(i) + 1];
    enemies.push_back(&buildAiShip(world, {.index = i + 1,
                                           .centre = centre,
                                           .startDistance = slot.x,
                                           .startLane = slot.y,
                                           .lanes = plan.aiLanes,
                                           .pace = aiPace(level, i),
                                           .timerText = hud.timerText}));
  }
  // A second pass is needed because the drivers are given the full list of rivals, which is
  // complete only after the last ship is built. The list includes the driver itself. The ships
  // must carry an `AiDriver`, since the pointer is used unchecked.
  std::vector<engine::Ref<hover_race::AiDriver>> drivers;
  for (engine::GameObject* enemy : enemies) drivers.emplace_back(enemy->getComponent<hover_race::AiDriver>());
  // A single object is handed to all four drivers, so they share one record.
  const auto playerOnLine = std::make_shared<hover_race::PlayerOnLine>();
  for (engine::GameObject* enemy : enemies) {
    hover_race::AiDriver& driver = *enemy->getComponent<hover_race::AiDriver>();
    driver.rivals = drivers;
    driver.playerOnLine = playerOnLine;
  }
  // Passing the pole slot's distance sets the start pylons abreast of the player's starting place.
  buildProps(world, line, planProps(line.length(), level, dims), dims, pole.x);

  // Race-scene companions of the hub, the counters and the time labels.
  auto& companion =
      world.createObject("PlayAreaSoundManager").addComponent<hover_race::PlayAreaSoundManager>();
  companion.healthImage = engine::Ref(hud.healthImage);
  companion.go = engine::Ref(hud.timerText);
  auto& counters = world.createObject("AiManager").addComponent<hover_race::AiManager>();
  counters.crystalText = engine::Ref(hud.crystalText);
  counters.DiamondText = engine::Ref(hud.DiamondText);
  auto& times = world.createObject("LapTimeUI").addComponent<hover_race::LapTimeUI>();
  for (engine::Text* label : hud.lapTimeLabels) times.lapTimeLabels.emplace_back(label);
  times.finalTimeLabel = engine::Ref(hud.finalTimeLabel);
  times.timer = engine::Ref(hud.timer);

  engine::GameObject& intro = world.createObject("cutSceneManager");
  buildIntro(intro, *hud.timerText, hud.raceInfo);

  // The race controller and the race order.
  game.numberOfLaps = kRaceLaps;
  // Counts from 1, unlike `planet`, which counts from 0.
  game.CurrentLevel = level.level;
  for (engine::GameObject* ship : ships) game.allShips.emplace_back(ship);
  game.lapTimeUI = engine::Ref(&times);
  game.gameOverUI = engine::Ref(hud.gameOverUI);
  game.scoreBoard = engine::Ref(hud.scoreBoard);
  game.crash_out_title = engine::Ref(hud.crash_out_title);
  game.OutOfRank_Crash = {{kCrashTitle, 800, 160}, {kOutOfRankTitle, 800, 160}, {kOutOfTimeTitle, 800, 160}};
  game.touchControl = engine::Ref(hud.touchControl);
  game.raceControls = engine::Ref(hud.raceControls);
  game.lapUI = engine::Ref(hud.lapUI);
  game.minimap = engine::Ref(hud.minimap);
  game.pauseAlert = engine::Ref(hud.pauseAlert);
  game.beforeGameStart = engine::Ref(hud.beforeGameStart);
  game.controlIcon = {engine::Sprite::of({"Tilt Icon", 128, 128}),
                      engine::Sprite::of({"Touch Icon", 128, 128})};
  game.controlIconChange = engine::Ref(hud.controlIconChange);
  game.ShieldObj = engine::Ref(hud.ShieldObj);
  game.NitroObj = engine::Ref(hud.NitroObj);
  game.sliderShield = engine::Ref(hud.sliderShield);
  game.NitroSlider = engine::Ref(hud.NitroSlider);
  game.shieldRemaining = engine::Ref(hud.shieldRemaining);
  game.nitroRemaining = engine::Ref(hud.nitroRemaining);
  for (engine::Text* label : hud.allRewardValues) game.allRewardValues.emplace_back(label);
  game.levelNo = engine::Ref(hud.levelNo);
  game.Totallaps = engine::Ref(hud.Totallaps);
  game.planetName = engine::Ref(hud.planetName);
  // The order must follow `RaceLevel::planet`, 0 for "Marcury" to 4 for "Jupiter". The spelling is
  // part of the picture's name.
  for (const char* planet : {"Marcury", "Venus", "Earth", "Mars", "Jupiter"})
    game.allPlanet.push_back(engine::Sprite::of({std::string("Planet ") + planet, 512, 128}));
  game.cutSceneManager = engine::Ref(&intro);
  game.textureChange = engine::Ref(hud.textureChange);
  game.wrongSide = engine::Ref(hud.wrongSide);

  // The order takes in all the player's ships, not just the one being flown, followed by the AI
  // ships from slowest to fastest; `game.allShips` above holds the player's alone.
  for (engine::GameObject* ship : ships) order.allShips.emplace_back(ship->getComponent<hover_race::Ship>());
  for (engine::GameObject* enemy : enemies)
    order.allShips.emplace_back(enemy->getComponent<hover_race::Ship>());
  // The same track point that the player's ships received as `nearPointBeforeFinish`.
  order.lastIndex = engine::Ref(track.lastIndex);
  for (engine::Text* t : hud.textRanks) order.textRanks.emplace_back(t);
  for (engine::Text* t : hud.time) order.time.emplace_back(t);
  for (engine::Text* t : hud.rewards) order.rewards.emplace_back(t);
  order.rankInAllPlayer = engine::Ref(hud.rankInAllPlayer);
  // 92 s on "Venus" and "Earth"; the other levels pass 0, which means no time limit.
  order.timeLeft = level.timeLeft;

  // Cameras come after the ships: the chase camera looks for the ship tagged "Player" when it
  // is created, which is the one the controller has just activated.
  engine::GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  // Opens 14 units behind the pole slot and 6 above the track, on the centre line even if the slot
  // lies to one side, and turned to the track's direction at the slot.
  camera.transform().setPositionAndRotation(trackPoint(line, pole.x - 14, 0, 6), trackRotation(line, pole.x));
  camera.addComponent<engine::Camera>().fieldOfView = 65;
  // The mask has the wall layer's bit alone, so pick-ups, blocks and rocks, which sit on other
  // layers, do not count as blocking the view.
  camera.addComponent<hover_race::SpaceCam>().lineOfSightMask = 1 << core::layers::Wall;
  camera.addComponent<ChaseRig>();
  // A child of the camera, so the effect stays 6 units along the camera's own z axis as it moves.
  engine::GameObject& warp = world.createObject("warpSystem", &camera);
  warp.transform().setLocalPosition({0, 0, 6});
  warp.addComponent<engine::ParticleSystem>().startColor = engine::Color{0.7f, 0.9f, 1, 0.6f};
  game.warpSystem = engine::Ref(&warp);

  auto& demo = world.createObject("DemoAutopilot").addComponent<DemoAutopilot>();
  // Height 0 puts this line on the track surface, whereas the AI ships' line was raised to hover
  // height.
  demo.racingLine = line.offsetLine(0, 0);
  demo.timerText = engine::Ref(hud.timerText);
}

// Registers the templates, then one builder per level under its scene name. The builders keep a
// reference to their level, which stays valid because `raceLevels()` returns a static list that
// does not change; looping over a copy would leave them dangling.
void registerRaceScenes(engine::World& world) {
  registerRaceTemplates(world);
  for (const RaceLevel& level : raceLevels())
    world.sceneRegistry().add(level.scene, [&level](engine::World& w) { buildRaceScene(w, level); });
}

}  // namespace scenes::space

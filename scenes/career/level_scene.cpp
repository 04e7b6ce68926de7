/*
 * Turns one CareerTrack record into a race scene. A centre line is made from the record's shape,
 * and the road, walls, triggers, path nodes, grid slots and gate are placed by distance along it,
 * so a change of shape moves them together. buildTrack returns pointers to the parts the race
 * controller and the start sequence need, and buildLevelScene hands them on. Order matters: the
 * interface is wired into the controller and the race manager, so both must exist first, and the
 * start sequence needs the finished track and the race camera. Registration only stores a builder
 * for each track; the scene is made when that builder is called.
 */
#include "scenes/career/level_scene.hpp"

#include <fmt/format.h>

#include <cmath>

#include "car_race/car_setup/career_car_tuning.hpp"
#include "car_race/race_control/car_reward.hpp"
#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/track/object_pooler_simple.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/game_manager_zu.hpp"
#include "core/layers.hpp"
#include "core/tags.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/world.hpp"
#include "kits/racing/checkpoint.hpp"
#include "kits/racing/player_camera.hpp"
#include "kits/racing/player_control.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/rank_manager.hpp"
#include "kits/racing/sound_manager.hpp"
#include "scenes/career/career_autopilot.hpp"
#include "scenes/career/career_templates.hpp"
#include "scenes/career/level_hud.hpp"
#include "scenes/career/level_start.hpp"
#include "scenes/career/track_content.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/centre_line.hpp"
#include "scenes/space/race_track.hpp"
#include "scenes/space/track_geometry.hpp"

namespace scenes::career {

namespace {

using engine::Ref;
using engine::Vec3;
using space::CentreLine;

constexpr float kLineSpacing = 4;
// The racers' cars stand this high above the surface when placed (metres).
constexpr float kCarLift = 0.3f;
// Line triggers: depth along the track and height.
// Grid slots past the finish line (along, across): the player at the back in the middle.
constexpr engine::Vec2 kGrid[] = {{12, 0}, {22, -4}, {22, 4}, {30, -4}, {30, 4}, {38, 0}};

// One set of dimensions feeds the surface, the walls, the triggers, the gate's span and the track
// content, so these stay matched. The road is 2 * 11 = 22 wide; the grid's sideways offsets of 4
// must stay within the 11 on either side.
const space::TrackDimensions kDims{.halfWidth = 11, .wallHeight = 1.6f, .wallThickness = 1, .apron = 4};

using space::trackPoint;
using space::trackRotation;

// Normals and bounds are worked out from the vertices and triangles, so both recalculate calls
// have to follow the two setters. The source data is left as it was, because buildTrack uses the
// same arrays again for the colliders.
engine::MeshPtr toMesh(const space::TriangleMesh& data, std::string name) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = std::move(name);
  mesh->setVertices(data.vertices);
  mesh->setTriangles(data.triangles);
  mesh->recalculateNormals();
  mesh->recalculateBounds();
  return mesh;
}

// Finish, checkpoints and speed trap: taller and deeper than the hover race's, for cars at speed.
engine::GameObject& lineTrigger(engine::World& world, std::string name, engine::GameObject& parent,
                                const CentreLine& line, float along) {
  return space::lineTrigger(world, std::move(name), parent, line, along, kDims, {.height = 6, .depth = 4});
}

// The ambient light is derived from the track's sky colour, so a level's mood follows from one
// value: a sky channel of 0.4 gives 0.6 of ambient light. The sun is the same on every track.
void buildLook(engine::World& world, const CareerTrack& track) {
  engine::RenderSettings& look = engine::renderSettings(world);
  look.skybox = engine::makeMaterial("Sky " + track.scene, track.skyColor);
  look.skybox->setFloat("_Rotation", 0);
  look.ambientLight = track.skyColor * 1.5f;
  engine::GameObject& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({45, -30, 0});
  auto& light = sun.addComponent<engine::Light>();
  light.type = engine::LightType::Directional;
  light.intensity = 1.1f;
}

// What buildTrack hands back to buildLevelScene. The pointers are for use while the scene is being
// built; the objects belong to the world. The gate and the countdown are set on every path through
// buildTrack, which is why the caller dereferences them without a test.
struct BuiltTrack {
  std::vector<engine::GameObject*> nodes;
  engine::GameObject* gate = nullptr;
  engine::TextMesh* countDown = nullptr;
  int checkpoints = 0;
};

// Builds everything fixed to the track under one "Track" root. Distances along the line start at 0
// on the finish line and grow in the driving direction, up to line.length() for a full lap.
BuiltTrack buildTrack(engine::World& world, const CentreLine& line, const CareerTrack& track) {
  BuiltTrack built;
  engine::GameObject& root = world.createObject("Track");
  const space::TriangleMesh surface = space::surfaceMesh(line, kDims);
  engine::GameObject& ground =
      meshProp(world, "Surface", &root, toMesh(surface, "Track Surface"), track.trackColor);
  ground.setLayer(core::layers::Ground);
  ground.getComponent<engine::MeshFilter>()->model = models::road(kDims.halfWidth);
  // The collider is made from the same vertices and triangles as the drawn mesh, so cars touch
  // exactly the road that is seen. The index list is copied through a range constructor because
  // the collider wants 32-bit unsigned indices.
  ground.addComponent<engine::MeshCollider>(
      surface.vertices, std::vector<std::uint32_t>(surface.triangles.begin(), surface.triangles.end()));
  // The side is -1 for the left wall and 1 for the right; wallMesh takes the same sign. The Wall
  // layer keeps these bands apart from the Ground layer of the road.
  for (int side : {-1, 1}) {
    const space::TriangleMesh band = space::wallMesh(line, kDims, side);
    const char* name = side < 0 ? "Wall Left" : "Wall Right";
    engine::GameObject& wall = meshProp(world, name, &root, toMesh(band, name), track.wallColor);
    wall.setLayer(core::layers::Wall);
    wall.addComponent<engine::MeshCollider>(
        band.vertices, std::vector<std::uint32_t>(band.triangles.begin(), band.triangles.end()));
  }

  // Path nodes: the last one stands on the finish line.
  engine::GameObject& nodes = world.createObject("PathNodes", &root);
  // Rounding to a whole number of nodes lets them divide the lap evenly, so the real gap only
  // comes near kNodeSpacing. A 1010 m lap gives 1010 / 40 = 25.25, so 25 nodes 40.4 m apart. A 200
  // m lap would give 5, and the minimum of 8 puts them 25 m apart instead.
  const int count = std::max(8, static_cast<int>(std::lround(line.length() / kNodeSpacing)));
  for (int i = 0; i < count; ++i) {
    // Counting from i + 1 puts the first node one step beyond the line and the last at the full
    // length, back on the finish line. buildLevelScene relies on this when it passes nodes.back()
    // as the ending point.
    const float along = line.length() * static_cast<float>(i + 1) / static_cast<float>(count);
    engine::GameObject& node = world.createObject(fmt::format("Node {}", i), &nodes);
    node.transform().setPositionAndRotation(trackPoint(line, along, 0, 0), trackRotation(line, along));
    built.nodes.push_back(&node);
  }

  engine::GameObject& finish = lineTrigger(world, "FinishLine", root, line, 0);
  finish.setTag(core::tags::CarFinishLine);
  // Three checkpoints cut the lap into quarters: on a 1000 m lap they stand at 250, 500 and 750 m.
  // Their names count from 1 but their indices from 0.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& cp = lineTrigger(world, fmt::format("Checkpoint {}", i + 1), root, line,
                                         line.length() * static_cast<float>(i + 1) / 4);
    cp.addComponent<kits::racing::Checkpoint>().index = i;
  }
  // This must equal the number of triggers made by the loop above, since it becomes the race
  // manager's checkpointCount.
  built.checkpoints = 3;
  // At 40% of the lap the trap falls between the first checkpoint at 25% and the second at 50%, so
  // the triggers do not overlap on a lap of ordinary length.
  lineTrigger(world, "SpeedTrap", root, line, line.length() * 0.4f).addComponent<kits::racing::SpeedTrap>();

  // The start gate over the line with the countdown above it.
  const float span = 2 * (kDims.halfWidth + kDims.wallThickness) + 2;
  // The span is 2 * (11 + 1) + 2 = 26, which carries the beam one metre past the outer face of
  // each wall. It follows kDims, so a wider road gets a wider gate.
  engine::GameObject& gate =
      meshProp(world, "racegateStarting", &root, engine::Mesh::box({span, 1.2f, 1.2f}, "Start Gate"),
               engine::Color{0.2f, 0.2f, 0.2f, 1});
  gate.transform().setPositionAndRotation(trackPoint(line, 0, 0, 7), trackRotation(line, 0));
  built.gate = &gate;
  engine::GameObject& text = world.createObject("countDown", &root);
  text.transform().setPositionAndRotation(trackPoint(line, 0, 0, 9.5f), trackRotation(line, 0));
  built.countDown = &text.addComponent<engine::TextMesh>();
  built.countDown->characterSize = 0.3f;
  return built;
}

}  // namespace

// Builds the whole level in dependency order: physics rules and car tuning, track, kit managers,
// race controller, interface, then the pieces that refer to all of these.
void buildLevelScene(engine::World& world, const CareerTrack& track) {
  core::layers::applyCollisionMatrix(world);
  car_race::installCareerCarTuning(world);
  buildLook(world, track);
  const CentreLine line(track.shape, kLineSpacing);
  const BuiltTrack built = buildTrack(world, line, track);

  // The kit's managers come first: the race controller and the interface listen to them.
  engine::GameObject& kit = world.createObject("RaceManager");
  auto& race = kit.addComponent<kits::racing::RaceManager>();
  kit.addComponent<kits::racing::RankManager>();
  auto& sounds = kit.addComponent<kits::racing::SoundManager>();
  auto& bgm = world.createObject("BackgroundMusic", &kit).addComponent<engine::AudioSource>();
  sounds.bgmAudio = engine::Ref(&bgm);
  sounds.bgmClip = {"Race Music", 180};
  race.opponentCount = kGridOpponents;
  // The race start sequence (TaskManager) starts the countdown once the grid camera has looked round.
  race.autoStartRace = false;
  // Taken from the built track rather than written again here, so the count cannot drift from the
  // triggers.
  race.checkpointCount = built.checkpoints;
  // No kit rewards: the career pays in textures and unlocks (the race interface), not in the kit's
  // currency, so the results show none.
  race.raceRewards.clear();
  for (engine::GameObject* node : built.nodes) race.pathNodes.emplace_back(node);
  // x is the distance along the track and y the offset across it. The spawn points keep the order
  // of kGrid, and the name uses the size before the push plus one, giving "Grid 1" to "Grid 6".
  for (const engine::Vec2& slot : kGrid) {
    engine::GameObject& point = world.createObject(fmt::format("Grid {}", race.spawnPoints.size() + 1));
    point.transform().setPositionAndRotation(trackPoint(line, slot.x, slot.y, kCarLift),
                                             trackRotation(line, slot.x));
    race.spawnPoints.emplace_back(&point);
  }
  // Starts at 1 because one of the six slots is the player's, which leaves templates 1 to 5.
  // Adding a slot to kGrid adds an opponent template here, but kGridOpponents has to be raised
  // separately.
  for (int i = 1; i < static_cast<int>(std::size(kGrid)); ++i)
    race.opponentCars.push_back({opponentCarTemplate(i)});

  engine::GameObject& camera = world.createObject("Main Camera");
  camera.setTag(core::tags::MainCamera);
  camera.transform().setPositionAndRotation(trackPoint(line, 0, 0, 8), trackRotation(line, 0));
  camera.addComponent<engine::Camera>().fieldOfView = 60;
  camera.addComponent<kits::racing::PlayerCamera>();

  // The race controller, then the race interface (before any car: the tuning reads its record).
  engine::GameObject& control = world.createObject("GameManager");
  auto& game = control.addComponent<car_race::GameManagerPlayArea>();
  // The four player templates and the four reward cars further down share the index 0 to 3, so
  // both lists must keep the same length and order.
  for (int car = 0; car < 4; ++car) game.allCars.push_back({playerCarTemplate(car)});
  game.soundManager = {std::string(kSoundManagerTemplate)};
  game.racegateStarting = engine::Ref(built.gate);
  game.countDown = engine::Ref(built.countDown);
  // The order follows the countdown, from red 3 down to the green GO, so it must not be shuffled.
  game.emmisionTexture = {
      {"Gate Red 3", 256, 64}, {"Gate Red 2", 256, 64}, {"Gate Red 1", 256, 64}, {"Gate Green GO", 256, 64}};
  for (engine::GameObject* node : built.nodes) game.pathPoints.emplace_back(node);
  engine::GameObject& firework = world.createObject("firework");
  firework.addComponent<engine::ParticleSystem>().startColor = engine::Color{1, 0.6f, 0.2f, 1};
  firework.transform().setPosition(trackPoint(line, 0, 0, 12));
  game.firework = engine::Ref(&firework);
  engine::GameObject& rewards = world.createObject("RewardCars");
  // The reward cars stand 30 m before the finish line and 18 to one side. The road's half width
  // plus the wall comes to 12, so they are clear of the racing surface.
  rewards.transform().setPosition(trackPoint(line, -30, 18, 0.5f));
  for (int car = 0; car < 4; ++car) {
    engine::GameObject& display =
        meshProp(world, fmt::format("Reward Car {}", car + 1), &rewards,
                 engine::Mesh::box({2, 1.2f, 4.4f}, "Reward Car"), engine::Color::white);
    display.getComponent<engine::MeshFilter>()->model = models::kCareerCars[static_cast<std::size_t>(car)];
    auto& reward = display.addComponent<car_race::CarReward>();
    reward.body = engine::Ref<engine::Renderer>(display.getComponent<engine::MeshRenderer>());
    for (int t = 1; t <= 4; ++t)
      reward.textures.push_back({fmt::format("Reward Car {} Paint {}", car + 1, t), 512, 512});
    // Each display starts hidden. The reference stored on the next line is what lets the race
    // controller reach it later.
    display.setActive(false);
    game.allCarsReward.emplace_back(&display);
  }

  engine::GameObject& interface = world.createObject("RaceUI");
  auto& ui = interface.addComponent<car_race::RaceUI>();
  // The pause panel read just below is filled in by this call, so the settings panel cannot be
  // built before it.
  buildLevelHud(world, ui, game, race);

  // The race's settings panel, on the pause panel: the two volume sliders (stored as they move,
  // heard once OK applies them to the listener and the kit's music) and the control choice, which
  // the kit's player control re-reads. The race controller resets it when the race starts.
  if (engine::GameObject* pause = ui.pausePanel.get()) {
    engine::GameObject& panel = uiNode(world, "InRaceSettings", pause, {{450, 40}, {360, 300}});
    auto& settings = panel.addComponent<::career::Game_Manager_Zu>();
    // Makes one labelled slider from 0 to 1 and returns a reference for the settings field. The
    // caption sits 34 above the slider, so the rows at 100 and 20 need the 80 between them.
    auto volume = [&](const char* name, const char* caption, float y) {
      uiText(world, std::string(name) + "Label", &panel, caption, {{0, y + 34}, {260, 36}}, 24);
      engine::GameObject& node = uiNode(world, name, &panel, {{0, y}, {260, 28}});
      auto& slider = node.addComponent<engine::Slider>();
      slider.setMaxValue(1);
      return Ref(&slider);
    };
    settings.sound = volume("soundSlider", "SOUND", 100);
    settings.music = volume("musicSlider", "MUSIC", 20);
    // Each pass makes a button and the mark below it. The button is named "TiltButton" or
    // "TouchButton" and the mark takes the bare choice, which also reaches SettingControls as its
    // argument, so the text has to stay the same in all these places.
    for (const char* choice : {"Tilt", "Touch"}) {
      const float x = std::string_view(choice) == "Tilt" ? -65 : 65;
      uiButton(world, std::string(choice) + "Button", &panel, choice, &settings, "SettingControls",
               std::string(choice), {{x, -50}, {120, 56}});
      // Lit under the choice in force.
      engine::Image& mark = uiImage(world, choice, &panel, "Check Mark", {{x, -92}, {40, 20}});
      (std::string_view(choice) == "Tilt" ? settings.Tilt : settings.Touch) = Ref(&mark);
    }
    uiButton(world, "ApplySettingsButton", &panel, "OK", &settings, "Sound_Music_Change", {},
             {{0, -130}, {160, 56}});
    settings.kitMusic = engine::Ref(&bgm);
    // The player's car is looked up at the time of the change, not now, because no car has been
    // spawned while the scene is being built. A change made with no race manager, no player or no
    // PlayerControl does nothing.
    settings.onControlsChanged.addListener([kitRace = Ref(&race)] {
      if (kitRace && kitRace->player)
        if (auto* control = kitRace->player->getComponent<kits::racing::PlayerControl>())
          control->ChangeControl();
    });
  }

  engine::GameObject& pool = world.createObject("HitEffects");
  auto& pooler = pool.addComponent<car_race::ObjectPoolerSimple>();
  pooler.pooledObject = {std::string(kHitEffectTemplate)};
  pooler.pooledAmount = 8;
  pooler.isPoolGrow = true;
  pooler.maxGrowAmount = 16;

  buildTrackContent(world, line, kDims, game);
  // The orbit's pivot uses only the along value of slot 2, which is 22, with 0 across, so it
  // stands in the middle of the road among the cars. The node list has at least 8 entries, so
  // back() is valid. The call also switches the race camera off until the start.
  buildLevelStart(world, trackPoint(line, kGrid[2].x, 0, 0), *built.gate, built.nodes.back(),
                  *camera.getComponent<engine::Camera>());

  world.createObject("CareerAutopilot").addComponent<CareerAutopilot>();
}

// The lambda holds a reference to its track, not a copy, so the list from careerTracks() must live
// as long as the registered scenes.
void registerCareerLevelScenes(engine::World& world) {
  registerCareerTemplates(world);
  for (const CareerTrack& track : careerTracks())
    world.sceneRegistry().add(track.scene, [&track](engine::World& w) { buildLevelScene(w, track); });
}

}  // namespace scenes::career

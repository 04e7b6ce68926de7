/*
 * Builds the ships of a race as trees of objects: a root that carries the physics body and race
 * components, with children for the hull mesh, sensor, flames and map marker. Both kinds of ship
 * share the small part builders, but they move differently. Player ships are dynamic bodies, built
 * inactive from the model table, while AI ships are kinematic and carried by a path follower that
 * starts out held. In each builder the components are added first and their references filled in
 * afterwards, because many of them point at children that have to exist by then.
 */
#include "scenes/space/race_ships.hpp"

#include <string>

#include "core/layers.hpp"
#include "core/tags.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/ai/ai_controller.hpp"
#include "hover_race/ai/ai_driver.hpp"
#include "hover_race/ai/enemy_sensor.hpp"
#include "hover_race/ai/space_ship_path_follow.hpp"
#include "hover_race/combat/shield_rotate.hpp"
#include "hover_race/effects/ship_ui.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_order/ship.hpp"
#include "hover_race/ship/player_input.hpp"
#include "hover_race/ship/vehicle_movement.hpp"
#include "kits/widgets/path_follower.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/ai_launch.hpp"
#include "scenes/space/race_templates.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

// Hull of every ship: 2.4 wide, 1 high, 4.4 long, centred on the ship's origin.
constexpr Vec3 kHullSize{2.4f, 1.0f, 4.4f};

// Row order matters: a model's position here also picks its mesh in `models::kHoverShips`. The
// last two numbers are the thruster and exhaust light counts, which may not exceed 6 and 3, the
// sizes of the tables that `fitOutPlayerShip` walks.
std::vector<ShipModel> makeModels() {
  // Faster models push harder and carry more health; Ship-2 has the six-flame engine block
  // and Ship-4 an enclosed drive with no open flames.
  return {
      {"Ship-1", 80, {10, 20, 30}, 100, 3, 3},
      {"Ship-2", 90, {10, 20, 30}, 120, 6, 3},
      {"Ship-3", 100, {10, 20, 30}, 140, 3, 3},
      {"Ship-4", 110, {10, 20, 30}, 160, 0, 2},
  };
}

// The position is local, so the flame travels with its ship. Particles live 0.1 s at speed 12,
// which makes a jet about 1.2 units long with some six particles alive at once. The reference is
// returned so that the caller can hand it to the component that drives the flame.
engine::ParticleSystem& flame(engine::World& world, std::string name, engine::GameObject& parent, Vec3 at) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  object.transform().setLocalPosition(at);
  auto& flames = object.addComponent<engine::ParticleSystem>();
  flames.startLifetime = 0.1f;
  flames.startSpeed = 12;
  flames.startSize = 0.5f;
  flames.emissionRate = 60;
  flames.startColor = engine::Color{0.3f, 0.6f, 0.8f, 1};
  return flames;
}

// Uses the same colour as `flame`, so the glow matches the jets; change the two together.
engine::Light& exhaustLight(engine::World& world, std::string name, engine::GameObject& parent, Vec3 at) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  object.transform().setLocalPosition(at);
  auto& light = object.addComponent<engine::Light>();
  light.intensity = 2.5f;
  light.range = 6;
  light.color = engine::Color{0.3f, 0.6f, 0.8f, 1};
  return light;
}

// The marker shown above the ship on the mini-map.
engine::GameObject& marker(engine::World& world, engine::GameObject& parent, const engine::Color& color) {
  // A flat 3 by 3 slab parented to the ship, so it follows without any code of its own. Only the
  // renderer is switched off below, not the object, so the marker itself stays active while it is
  // hidden.
  engine::GameObject& quad =
      meshProp(world, "Quad", &parent, engine::Mesh::box({3, 0.05f, 3}, "Marker"), color);
  quad.transform().setLocalPosition({0, 8, 0});
  quad.getComponent<engine::MeshRenderer>()->setEnabled(false);  // the lap tracker switches it on
  return quad;
}

// Everything the race components of one player model refer to, built under `ship`.
void fitOutPlayerShip(engine::World& world, engine::GameObject& ship, const ShipModel& model,
                      const PlayerShipSetup& setup, engine::MeshPtr hull) {
  // Dynamic body, so forces and collisions move it, unlike the kinematic AI ships. Gravity is off,
  // so the body does not fall by itself.
  auto& body = ship.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.mass = kShipMass, .drag = kShipDrag, .angularDrag = 0.5f, .useGravity = false});
  (void)body;
  ship.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = kHullSize});
  // These components start without their references; the fields are filled in below once the
  // children exist. `buildPlayerShips` has already made the ship inactive by this point.
  auto& movement = ship.addComponent<hover_race::VehicleMovement>();
  auto& input = ship.addComponent<hover_race::PlayerInput>();
  auto& avfx = ship.addComponent<hover_race::VehicleAVFX>();
  auto& tracker = ship.addComponent<hover_race::Ship>();
  auto& engineSound = ship.addComponent<engine::AudioSource>();
  // The clip loops from the start at volume 0, so it runs unheard until something raises the
  // volume.
  engineSound.clip = {"Ship Engine", 4};
  engineSound.loop = true;
  engineSound.playOnAwake = true;
  engineSound.volume = 0;

  engine::GameObject& shell =
      meshProp(world, "Body", &ship, std::move(hull), engine::Color{0.85f, 0.85f, 0.9f, 1});
  // The subtraction turns the reference into its index, so `model` must be an element of the
  // `shipModels()` vector itself and not a copy. Ship-3 gives 2. `at` throws if the table gains
  // more models than there are meshes.
  shell.getComponent<engine::MeshFilter>()->model =
      models::kHoverShips.at(static_cast<std::size_t>(&model - shipModels().data()));
  // A separate child with its own tag and layer, so its contacts can be told from those of the
  // solid hull. The radius of 1.2 is half the hull's width, so the sphere just reaches the ship's
  // sides.
  engine::GameObject& sensor = world.createObject("PlayerSensor", &ship);
  sensor.setTag(core::tags::PlayerSensor);
  sensor.setLayer(core::layers::Pickup);
  // The ship bounces off the walls it scrapes with its sensor too.
  sensor.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.2f, .isTrigger = true})
      .setMeetsStaticGeometry(true);

  // At 4 by 3 by 6 the bubble clears the hull by 0.8 at the sides and ends and by 1 above and
  // below. Resize it along with `kHullSize`.
  engine::GameObject& bubble = meshProp(world, "Shield", &ship, engine::Mesh::box({4, 3, 6}, "Shield Bubble"),
                                        engine::Color{0.4f, 0.8f, 1, 0.4f});
  bubble.getComponent<engine::MeshFilter>()->model = models::kShieldBubble;
  bubble.addComponent<hover_race::ShieldRotate>();
  // The hull's nose is at z 2.2, so a missile placed at z 4 starts clear of the ship's own
  // collider.
  engine::GameObject& fire = world.createObject("FirePoint", &ship);
  fire.transform().setLocalPosition({-0.9f, 0, 4});
  engine::GameObject& fire1 = world.createObject("FirePoint1", &ship);
  fire1.transform().setLocalPosition({0.9f, 0, 4});

  // A bit mask and not a layer number: layer n becomes bit n.
  movement.whatIsGround = 1 << core::layers::Ground;
  movement.CommonSpeed = model.commonSpeed;
  movement.UpgradeSpeedValues = model.upgradeSpeed;
  movement.health = model.health;
  movement.sqrDemRange = 2.25f;
  movement.maxMoveDelta = 0.3f;
  movement.impactDirManipulator = 0.5f;
  movement.timeDelayForShoot = 0.6f;
  // These three names must be ones that `registerRaceTemplates` adds to the world.
  movement.missile = engine::Template{kPlayerMissileTemplate};
  movement.endGameParticle = engine::Template{kShipExplosionTemplate};
  movement.lowHealthParticle = engine::Template{kSmokeTemplate};
  movement.firePoint = engine::Ref<engine::GameObject>(fire);
  movement.firePoint1 = engine::Ref<engine::GameObject>(fire1);
  movement.shield = engine::Ref<engine::GameObject>(bubble);
  movement.shipBody = engine::Ref<engine::GameObject>(shell);
  movement.timerText = engine::Ref<engine::Text>(setup.timerText);
  movement.optionalMeshList = {engine::Ref<engine::MeshFilter>(shell.getComponent<engine::MeshFilter>())};

  input.shipUI = engine::Ref<hover_race::ShipUI>(setup.shipUI);
  tracker.nearPointBeforeFinish = engine::Ref<engine::GameObject>(setup.nearPointBeforeFinish);
  tracker.Quad = engine::Ref<engine::GameObject>(marker(world, ship, engine::Color::green));

  // Flames: outer pair, middle, then (six-flame block only) a second row.
  const Vec3 flameAt[] = {{-0.7f, 0, -2.3f},    {0.7f, 0, -2.3f},    {0, 0.2f, -2.3f},
                          {-0.7f, 0.4f, -2.2f}, {0.7f, 0.4f, -2.2f}, {0, 0.6f, -2.2f}};
  // The position, field and name tables run in parallel: entry i of each describes the same flame.
  // Adding or reordering one means changing all three.
  engine::Ref<engine::ParticleSystem>* flames[] = {&avfx.engineThruster,  &avfx.engineThruster1,
                                                   &avfx.middleThruster2, &avfx.engineThruster3,
                                                   &avfx.engineThruster4, &avfx.middleThruster5};
  const char* flameNames[] = {"engineThruster",  "engineThruster1", "middleThruster2",
                              "engineThruster3", "engineThruster4", "middleThruster5"};
  // Fills only the first `thrusters` slots: three for Ship-1 and Ship-3, six for Ship-2 and none
  // for Ship-4. The other fields keep their default value.
  for (int i = 0; i < model.thrusters; ++i)
    *flames[i] = engine::Ref(&flame(world, flameNames[i], ship, flameAt[i]));
  engine::Ref<engine::Light>* lights[] = {&avfx.exhaustLight, &avfx.exhaustLight1, &avfx.exhaustLight2};
  const char* lightNames[] = {"exhaustLight", "exhaustLight1", "exhaustLight2"};
  // Lights 0, 1 and 2 sit at x -0.7, 0 and 0.7, a little behind the flames.
  for (int i = 0; i < model.exhaustLights; ++i) {
    *lights[i] = engine::Ref(
        &exhaustLight(world, lightNames[i], ship, {-0.7f + 0.7f * static_cast<float>(i), 0, -2.6f}));
  }
  // Does not play on awake, so no sparks show until the effect is started.
  engine::GameObject& grind = world.createObject("wallGrind", &ship);
  auto& sparks = grind.addComponent<engine::ParticleSystem>();
  sparks.playOnAwake = false;
  sparks.startColor = engine::Color{1, 0.8f, 0.3f, 1};
  avfx.wallGrind = engine::Ref(&sparks);
  // Both trails hang under one parent, so a single reference covers the pair. They start at the
  // hull's side edges, x -1.2 and 1.2.
  engine::GameObject& trails = world.createObject("lightTrails", &ship);
  for (float side : {-1.2f, 1.2f}) {
    engine::GameObject& trail = world.createObject(side < 0 ? "TrailLeft" : "TrailRight", &trails);
    trail.transform().setLocalPosition({side, 0, -2});
    trail.addComponent<engine::TrailRenderer>().time = 0.4f;
  }
  avfx.lightTrails = engine::Ref(&trails);
  // These two effects are passed on as whole objects that start inactive, so they are shown by
  // activating the object, whereas the sparks above are passed as a particle system.
  engine::GameObject& gem = world.createObject("gem", &ship);
  gem.addComponent<engine::ParticleSystem>().startColor = engine::Color::magenta;
  gem.setActive(false);
  engine::GameObject& bolt = world.createObject("lightening", &ship);
  bolt.addComponent<engine::ParticleSystem>().startColor = engine::Color::cyan;
  bolt.setActive(false);
  avfx.gem = engine::Ref(&gem);
  avfx.lightening = engine::Ref(&bolt);
}

}  // namespace

// Built on the first call and kept for the rest of the program, so element addresses stay fixed.
// `fitOutPlayerShip` depends on that to find a model's index.
const std::vector<ShipModel>& shipModels() {
  static const std::vector<ShipModel> models = makeModels();
  return models;
}

// All four ships stand on the same grid slot, so no more than one should be active at a time. The
// result follows the order of `shipModels()`.
std::vector<engine::GameObject*> buildPlayerShips(engine::World& world, const PlayerShipSetup& setup) {
  std::vector<engine::GameObject*> ships;
  engine::MeshPtr hull = engine::Mesh::box(kHullSize, "Ship Hull");  // each ship copies it when dented
  for (const ShipModel& model : shipModels()) {
    engine::GameObject& ship = world.createObject(model.name);
    ship.setTag(core::tags::Player);
    ship.transform().setPositionAndRotation(setup.position, setup.rotation);
    ship.setActive(false);  // the race controller activates the hangar's choice
    fitOutPlayerShip(world, ship, model, setup, hull);
    ships.push_back(&ship);
  }
  return ships;
}

engine::GameObject& buildAiShip(engine::World& world, const AiShipSetup& setup) {
  const std::string name = "Enemy-" + std::to_string(setup.index);
  engine::GameObject& ship = world.createObject(name);
  ship.setTag(core::tags::Enemy);
  // Kinematic, so forces and collisions do not push it; the follower and driver set its place.
  ship.addComponent<engine::Rigidbody>(
      engine::RigidbodyDef{.mass = kShipMass, .useGravity = false, .isKinematic = true});
  ship.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = kHullSize});
  auto& pilot = ship.addComponent<hover_race::AiController>();
  auto& tracker = ship.addComponent<hover_race::Ship>();
  auto& follower = ship.addComponent<kits::widgets::PathFollower>();
  auto& launch = ship.addComponent<AiLaunch>();
  ship.addComponent<hover_race::SpaceShipPathFollow>();
  // After the follower, so that it shifts the ship into its lane once the follower has placed it.
  auto& driver = ship.addComponent<hover_race::AiDriver>();

  // The green value grows with the index, from 100 for ship 1 to 220 for ship 4, and would pass
  // 255 at index 5. The modulo keeps the mesh index in range: with four meshes, ship 4 takes entry
  // 0.
  meshProp(world, "Body", &ship, engine::Mesh::box(kHullSize, "Enemy Hull"),
           engine::Color::fromBytes(200, 60 + 40 * setup.index, 60))
      .getComponent<engine::MeshFilter>()
      ->model = models::kHoverShips[static_cast<std::size_t>(setup.index) % models::kHoverShips.size()];
  engine::GameObject& sensor = world.createObject("EnemySensor", &ship);
  sensor.setLayer(core::layers::Pickup);
  sensor.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.2f, .isTrigger = true});
  // The sensor is a child object, so it is told which ship it belongs to.
  sensor.addComponent<hover_race::EnemySensor>().rootObj = engine::Ref(&ship);

  pilot.whatIsGround = 1 << core::layers::Ground;
  pilot.timerText = engine::Ref<engine::Text>(setup.timerText);
  pilot.engineThrusterL = engine::Ref(&flame(world, "ThrusterL", ship, {-0.7f, 0, -2.3f}));
  pilot.engineThrusterR = engine::Ref(&flame(world, "ThrusterR", ship, {0.7f, 0, -2.3f}));
  tracker.Quad = engine::Ref<engine::GameObject>(marker(world, ship, engine::Color::red));

  follower.points = setup.centre;
  follower.startDistance = setup.startDistance;
  follower.speed = setup.pace;
  follower.acceleration = 15;  // about 4 s from the grid to cruising speed
  // Held on the grid. `AiLaunch` receives this follower together with the timer text below.
  follower.playing = false;
  launch.timerText = engine::Ref<engine::Text>(setup.timerText);
  launch.follower = engine::Ref(&follower);
  // The launch and the driver share this one follower. The driver's pace starts equal to the
  // follower's speed, so keep both set from `setup.pace`.
  driver.follower = engine::Ref(&follower);
  driver.lanes = setup.lanes;
  driver.lane = setup.startLane;
  driver.pace = setup.pace;
  return ship;
}

}  // namespace scenes::space

/*
 * Builds the career's spawnable objects in code: the player's cars, the opponents, the sound
 * manager and the hit effect. Both kinds of car start from the same chassis, a root with the
 * physics body and statistics plus a child shell with the mesh and collider, and then receive
 * their own components and a shared drive train. The order of assembly matters, because the drive
 * train's controller reads what is already on the root when it is made. Registration only stores
 * the builder functions under their template names.
 */
#include "scenes/career/career_templates.hpp"

#include <fmt/format.h>

#include "car_race/car_setup/change_car_texture.hpp"
#include "car_race/opponents/enemy_manager.hpp"
#include "car_race/opponents/opponent_control.hpp"
#include "car_race/ui/racer_name.hpp"
#include "career/career_sound_manager.hpp"
#include "core/layers.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/text_mesh.hpp"
#include "engine/world.hpp"
#include "kits/racing/car_controller.hpp"
#include "kits/racing/drift_points.hpp"
#include "kits/racing/player_control.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"

namespace scenes::career {

namespace {

// One player car. The size is width, height and length along x, y and z; it shapes the mesh and
// the collider and also places the wheels. The name doubles as the mesh name, the vehicle name and
// the prefix of the paint textures.
struct CarLook {
  const char* name;
  engine::Vec3 size;
  engine::Color color;
};
// The four career cars: SUV, Hummer, jeep and camper van, as boxes of their size.
constexpr CarLook kCars[] = {
    {"SUV EXTREME X1", {1.9f, 1.1f, 4.3f}, {0.85f, 0.2f, 0.15f, 1}},
    {"HUMMER DELUXE", {2.1f, 1.2f, 4.6f}, {0.2f, 0.45f, 0.2f, 1}},
    {"OFF ROAD JEEP", {1.8f, 1.1f, 3.9f}, {0.9f, 0.75f, 0.2f, 1}},
    {"MONSTER CAMPER VAN", {2.1f, 1.5f, 5.0f}, {0.25f, 0.35f, 0.8f, 1}},
};
// The opponents' cars by their type, as the results and the starting grid name them.
constexpr const char* kOpponentCarNames[] = {"BUGGY", "HUMMER", "JEEP", "DAKAR BUGGY"};
constexpr float kCarMass = 1500;
constexpr float kWheelRadius = 0.38f;

// Gives the same length to each clip in the list, and keeps the order of the names.
std::vector<engine::AudioClip> clips(std::initializer_list<const char*> names, float length) {
  std::vector<engine::AudioClip> out;
  for (const char* n : names) out.push_back({n, length});
  return out;
}

// A car on the kit's car controller and four wheels, its body a box of its size on the vehicle
// layer (cars meet each other and the player).
struct Chassis {
  // Plain pointers to objects created in the world, not owned here. Components that concern the
  // whole car go on the root; the renderer and the mesh filter are found on the shell.
  engine::GameObject* root;
  engine::GameObject* shell;
};

Chassis chassis(engine::World& world, const std::string& name, const engine::Vec3& size, engine::Color color,
                const char* meshName) {
  engine::GameObject& root = world.createObject(name);
  root.setLayer(core::layers::Vehicle);
  auto& body =
      root.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = kCarMass, .angularDrag = 0.5f});
  // Kept at 0.05, below the underside of the body at 0.25, so that the car resists rolling over in
  // turns.
  body.setCenterOfMass({0, 0.05f, 0});

  engine::GameObject& shell = meshProp(world, "Body", &root, engine::Mesh::box(size, meshName), color);
  shell.setLayer(core::layers::Vehicle);
  shell.getComponent<engine::MeshFilter>()->model = models::kCar;
  // Lifts the body clear of the root's origin: a car 1.1 high has its centre at 0.8, and a box
  // centred there spans 0.25 to 1.35. The gap underneath leaves room for the wheels.
  shell.transform().setLocalPosition({0, 0.25f + size.y / 2, 0});
  shell.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
  auto& stats = root.addComponent<kits::racing::RacerStatistics>();
  // A first value only for opponents, whose builder replaces it with the name of their car type.
  stats.vehicleName = meshName;
  return {&root, &shell};
}

// The kit's car controller on four wheels. Added after the components the kit's tuning hook reads
// (the hook runs as the controller is made).
kits::racing::CarController& driveTrain(engine::World& world, engine::GameObject& root,
                                        const engine::Vec3& size) {
  auto& car = root.addComponent<kits::racing::CarController>();
  // Sets the wheels in from the sides and the ends of the body. For a size of 1.9 by 4.3 they
  // stand 0.85 to either side and 1.4 ahead of and behind the middle.
  const float halfTrack = size.x / 2 - 0.1f, axle = size.z / 2 - 0.75f;
  const engine::Vec3 places[] = {
      {-halfTrack, 0.3f, axle}, {halfTrack, 0.3f, axle}, {-halfTrack, 0.3f, -axle}, {halfTrack, 0.3f, -axle}};
  // The order of the places matters: the first two lie at positive z and become the front wheels,
  // the last two the rear ones. Reordering the array without changing the test on w would mix up
  // the axles.
  for (int w = 0; w < 4; ++w) {
    engine::GameObject& wheel = world.createObject(fmt::format("Wheel {}", w + 1), &root);
    wheel.transform().setLocalPosition(places[w]);
    auto& collider = wheel.addComponent<engine::WheelCollider>(engine::WheelColliderDef{
        .radius = kWheelRadius,
        .suspensionDistance = 0.3f,
        .suspensionSpring = {.spring = 45000, .damper = 5000, .targetPosition = 0.5f},
        .forwardFriction = {0.4f, 1.3f, 0.8f, 0.8f, 1},
        .sidewaysFriction = {0.2f, 1.2f, 0.5f, 0.9f, 1},
    });
    (w < 2 ? car.frontWheels : car.rearWheels).emplace_back(&collider);
  }
  auto& engineSource = world.createObject("EngineSound", &root).addComponent<engine::AudioSource>();
  engineSource.loop = true;
  car.engineAudio = engine::Ref(&engineSource);
  return car;
}

// The object starts inactive, so nothing shows until something activates it. The returned
// component stays reachable through the reference each car keeps.
engine::ParticleSystem& sparks(engine::World& world, engine::GameObject& root) {
  engine::GameObject& object = world.createObject("Sparks", &root);
  auto& particles = object.addComponent<engine::ParticleSystem>();
  particles.startColor = engine::Color{1, 0.8f, 0.3f, 1};
  object.setActive(false);
  return particles;
}

// The index runs from 0 to 3 and is used for the look, the model and the car type alike, so these
// three lists must stay in the same order.
engine::GameObject& playerCar(engine::World& world, int index) {
  const CarLook& look = kCars[index];
  const Chassis made = chassis(world, playerCarTemplate(index), look.size, look.color, look.name);
  engine::GameObject& root = *made.root;
  // Replaces the general car model that the chassis put on the shell.
  made.shell->getComponent<engine::MeshFilter>()->model =
      models::kCareerCars[static_cast<std::size_t>(index)];
  auto& paint = root.addComponent<car_race::ChangeCarTexture>();
  paint.myCars = static_cast<car_race::CarType>(index);
  paint.renderer = engine::Ref<engine::Renderer>(made.shell->getComponent<engine::MeshRenderer>());
  for (int t = 1; t <= 4; ++t)
    paint.myCarTextures.push_back({fmt::format("{} Paint {}", look.name, t), 512, 512});
  paint.otherSounds =
      engine::Ref(&world.createObject("OtherSounds", &root).addComponent<engine::AudioSource>());
  paint.sparcleParticle = engine::Ref(&sparks(world, root));
  // Comes after the statistics and the paint component, so both are on the root when the
  // controller's tuning hook runs. The player's input and drift scoring are added once the
  // controller exists.
  driveTrain(world, root, look.size);
  root.addComponent<kits::racing::PlayerControl>();
  root.addComponent<kits::racing::DriftPoints>();
  return root;
}

// An opponent: the kit's car with the AI driver, its bookkeeping, a sensor origin at the nose and
// its floating label.
engine::GameObject& opponentCar(engine::World& world, int number) {
  const engine::Vec3 size{1.9f, 1.1f, 4.2f};
  // The number shifts the paint so that rivals can be told apart: number 1 gets red 0.3 and blue
  // 0.7, number 4 gets red 0.75 and blue 0.4.
  const float n = static_cast<float>(number);
  const Chassis made = chassis(world, opponentCarTemplate(number), size,
                               engine::Color{0.15f + 0.15f * n, 0.3f, 0.8f - 0.1f * n, 1}, "Rival Racer");
  engine::GameObject& root = *made.root;
  auto& enemy = root.addComponent<car_race::EnemyManager>();
  enemy.mainObj = engine::Ref<engine::Renderer>(made.shell->getComponent<engine::MeshRenderer>());
  for (int t = 1; t <= 4; ++t) enemy.AITEXTURES.push_back({fmt::format("Rival Paint {}", t), 512, 512});
  // Numbers start at 1 and the four car types repeat, so opponents 1 and 5 share type 0. The
  // result also stays within the four names used just below.
  enemy.aiCars = static_cast<car_race::AiCarType>((number - 1) % 4);
  root.getComponent<kits::racing::RacerStatistics>()->vehicleName =
      kOpponentCarNames[static_cast<std::size_t>(enemy.aiCars)];
  // The sensors look from the nose, just inside the car's own body: rays that start inside a
  // collider do not see it, and a car pressed against a wall still sees the wall.
  engine::GameObject& com = world.createObject("com", &root);
  // With a length of 4.2 the origin sits 1.8 ahead of the middle, which is 0.3 behind the front
  // face at 2.1. Its height of 0.8 is the middle of the body, so a change to the size or the lift
  // of the shell calls for a new value here.
  com.transform().setLocalPosition({0, 0.8f, size.z / 2 - 0.3f});
  enemy.com = engine::Ref<engine::GameObject>(&com);
  enemy.sparcleParticle = engine::Ref(&sparks(world, root));
  // The driver floors it wherever its rules push it: the car's traction control keeps the rear
  // wheels from spinning up and the car from going round in circles.
  driveTrain(world, root, size).tractionControl = true;
  root.addComponent<car_race::OpponentControl>();

  engine::GameObject& label = world.createObject("RacerName", &root);
  auto& name = label.addComponent<car_race::RacerName>();
  // Makes one line of the label as a child of its own, at a height measured from the label. The
  // three calls below stack position, name and distance from top to bottom, 0.4 apart.
  auto text = [&](const char* textName, float height) {
    engine::GameObject& line = world.createObject(textName, &label);
    line.transform().setLocalPosition({0, height, 0});
    auto& mesh = line.addComponent<engine::TextMesh>();
    mesh.characterSize = 0.1f;
    return engine::Ref<engine::TextMesh>(&mesh);
  };
  name.racerPosition = text("racerPosition", 0.9f);
  name.racerName = text("racerName", 0.5f);
  name.racerDistance = text("racerDistance", 0.1f);
  return root;
}

// Three audio sources are made: one on the object itself and one each on the children for music
// and for effects. Only the music source loops, and the hub refers to the two children.
engine::GameObject& soundManager(engine::World& world) {
  engine::GameObject& object = world.createObject(std::string(kSoundManagerTemplate));
  object.addComponent<engine::AudioSource>();
  auto& hub = object.addComponent<::career::CareerSoundManager>();
  auto& music = world.createObject("Music", &object).addComponent<engine::AudioSource>();
  music.loop = true;
  hub.music = engine::Ref(&music);
  hub.sound = engine::Ref(&world.createObject("Sound", &object).addComponent<engine::AudioSource>());
  hub.buttonSounds = clips({"Click", "Toggle", "Back", "Race Lost"}, 0.4f);
  hub.backMusic = clips({"Career Menu Theme", "Career Race Theme"}, 150);
  hub.otherSounds =
      clips({"Bump", "Crash", "Horn", "Engine Idle", "Engine Race", "Crowd Clap", "Win Fanfare"}, 2);
  return object;
}

}  // namespace

// Takes a zero-based index but yields a name counted from 1, so index 0 is "Career Car 1". The
// opponents' function takes a number that already starts at 1; mixing up the two conventions would
// ask for the wrong car.
std::string playerCarTemplate(int carIndex) { return fmt::format("Career Car {}", carIndex + 1); }
std::string opponentCarTemplate(int number) { return fmt::format("Opponent {}", number); }

void registerCareerTemplates(engine::World& world) {
  // The loop variable is captured by value because the builder can run long after this loop has
  // ended.
  for (int i = 0; i < 4; ++i)
    world.addTemplate(playerCarTemplate(i),
                      [i](engine::World& w) -> engine::GameObject& { return playerCar(w, i); });
  // Starts at 1 to suit the opponents' numbering, which the type and colour sums in the builder
  // rely on.
  for (int n = 1; n <= kOpponentTemplates; ++n)
    world.addTemplate(opponentCarTemplate(n),
                      [n](engine::World& w) -> engine::GameObject& { return opponentCar(w, n); });
  world.addTemplate(std::string(kSoundManagerTemplate), soundManager);
  world.addTemplate(std::string(kHitEffectTemplate), [](engine::World& w) -> engine::GameObject& {
    // The object carries the same name as its template, as the cars and the sound manager do.
    engine::GameObject& effect = w.createObject(std::string(kHitEffectTemplate));
    auto& particles = effect.addComponent<engine::ParticleSystem>();
    particles.duration = 1;
    particles.startLifetime = 0.5f;
    return effect;
  });
}

}  // namespace scenes::career

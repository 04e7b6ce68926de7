#include "scenes/space/race_props.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/layers.hpp"
#include "core/tags.hpp"
#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/random.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/world.hpp"
#include "hover_race/combat/enemy_alien.hpp"
#include "hover_race/combat/obstacles_manager.hpp"
#include "hover_race/combat/rock_fall.hpp"
#include "hover_race/combat/rotate_obj.hpp"
#include "hover_race/combat/starting_point_check.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/alien_missile_launcher.hpp"
#include "scenes/space/race_levels.hpp"
#include "scenes/space/race_templates.hpp"
#include "scenes/space/race_track.hpp"

namespace scenes::space {

using engine::Vec3;

namespace {

// Props take distinct slots of this length along the lap.
constexpr float kSlot = 20;
// Collectables float at ship height.
constexpr float kPickupLift = 1.5f;
// Aliens hover over the racing lanes this high: their bodies clear every ship's hull, and a hit
// zone under each reaches down through the height at which the player's missiles fly, so a
// ship lined up behind one can shoot it down with "Fire".
constexpr float kAlienLift = 4.5f;
constexpr float kAlienRadius = 2;
// The hit zone: across, down to just above the track (clear of it, or the physics would work
// out its overlap with the track every step), and deep along the alien's facing (it faces the
// player, so the zone lies along a missile's path and a fast missile overlaps it for several
// physics steps). It starts 2 units in front of the alien, short of where its own missiles are
// launched.
constexpr engine::Vec3 kAlienHitZoneSize{6, 4, 18};
constexpr engine::Vec3 kAlienHitZoneCentre{0, -2.25f, -7};
constexpr float kAlienMissileClearance = 4;
// Block and obstacle size (a cube's edge).
constexpr float kBlockSize = 2.4f;

float byWall(const TrackDimensions& dims) { return dims.halfWidth - kBlockSize / 2 - 1; }

engine::GameObject& placed(engine::World& world, std::string name, engine::GameObject& parent,
                           const CentreLine& line, const PropPlacement& p, float lift) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  object.transform().setPositionAndRotation(trackPoint(line, p.along, p.across, lift),
                                            trackRotation(line, p.along));
  return object;
}

engine::GameObject& collectable(engine::World& world, engine::GameObject& parent, const CentreLine& line,
                                const PropPlacement& p, const char* name, const char* tag,
                                const engine::Color& color) {
  engine::GameObject& object = placed(world, name, parent, line, p, kPickupLift);
  object.setTag(tag);
  object.setLayer(core::layers::Pickup);
  object.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.6f, .isTrigger = true});
  object.addComponent<hover_race::RotateObj>();
  // Each pick-up's model goes by the pick-up's own name.
  meshProp(world, std::string(name) + " Gem", &object, engine::Mesh::box({1, 1, 1}, name), color)
      .getComponent<engine::MeshFilter>()
      ->model = name;
  return object;
}

engine::GameObject& pad(engine::World& world, engine::GameObject& parent, const CentreLine& line,
                        const PropPlacement& p, const char* name, const char* tag,
                        const engine::Color& color) {
  engine::GameObject& object = placed(world, name, parent, line, p, 0.05f);
  object.setTag(tag);
  object.setLayer(core::layers::Pickup);
  object.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 1.5f, 0}, .size = {6, 3, 8}, .isTrigger = true});
  meshProp(world, std::string(name) + " Plate", &object, engine::Mesh::box({6, 0.1f, 8}, name), color)
      .getComponent<engine::MeshFilter>()
      ->model = name;
  return object;
}

engine::GameObject& block(engine::World& world, engine::GameObject& parent, const CentreLine& line,
                          const PropPlacement& p, const char* name, float lift) {
  engine::GameObject& object = placed(world, name, parent, line, p, lift);
  object.setLayer(core::layers::Damage);
  object.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {kBlockSize, kBlockSize, kBlockSize}});
  engine::GameObject& look = meshProp(world, std::string(name) + " Mesh", &object,
                                      engine::Mesh::box({kBlockSize, kBlockSize, kBlockSize}, name),
                                      engine::Color::fromBytes(90, 90, 100));
  look.setLayer(core::layers::Damage);
  look.getComponent<engine::MeshFilter>()->model = models::kHazardBlock;
  return object;
}

void alien(engine::World& world, engine::GameObject& parent, const CentreLine& line, const PropPlacement& p,
           int n) {
  engine::GameObject& object = placed(world, "Alien " + std::to_string(n), parent, line, p, kAlienLift);
  object.setTag(core::tags::Alien);
  object.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.useGravity = false, .isKinematic = true});
  object.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = kAlienRadius});
  engine::GameObject& hitZone = world.createObject("HitZone", &object);
  hitZone.setLayer(core::layers::Pickup);
  hitZone.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = kAlienHitZoneCentre, .size = kAlienHitZoneSize, .isTrigger = true});
  meshProp(world, "Alien Body", &object, engine::Mesh::box({3, 2, 3}, "Alien"),
           engine::Color::fromBytes(90, 200, 90))
      .getComponent<engine::MeshFilter>()
      ->model = models::kAlien;
  engine::GameObject& firePoint = world.createObject("FirePoint", &object);
  firePoint.transform().setLocalPosition({0, 0, 2.5f});
  auto& bite = object.addComponent<engine::Animation>();
  bite.addClip({"byte", 0.5f});
  auto& enemy = object.addComponent<hover_race::EnemyAlien>();
  enemy.timeDelayForShoot = 2;
  enemy.firePoint = engine::Ref(&firePoint);
  enemy.explosion = engine::Template{kExplosionTemplate};
  enemy.DeadParticle = engine::Template{kAlienRemainsTemplate};
  auto& launcher = object.addComponent<AlienMissileLauncher>();
  launcher.alien = engine::Ref(&enemy);
  launcher.missile = engine::Template{kEnemyMissileTemplate};
  launcher.period = 2.5f + 0.5f * static_cast<float>(n % 3);
  launcher.clearance = kAlienMissileClearance;
}

void rock(engine::World& world, engine::GameObject& parent, const CentreLine& line, const PropPlacement& p,
          const TrackDimensions& dims) {
  // The trigger spans the track; the rock waits high above the wall-side strip it lands on.
  engine::GameObject& trigger = placed(world, "Rock_Fall", parent, line, {p.kind, p.along, 0}, 0);
  trigger.setLayer(core::layers::Pickup);
  trigger.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 5, 0}, .size = {2 * dims.halfWidth, 10, 3}, .isTrigger = true});
  engine::GameObject& stone = placed(world, "Rock_Obj", parent, line, {p.kind, p.along + 25, p.across}, 30);
  stone.setLayer(core::layers::Damage);
  stone.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 50, .isKinematic = true});
  stone.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {3, 3, 3}});
  meshProp(world, "Rock Mesh", &stone, engine::Mesh::box({3, 3, 3}, "Rock"),
           engine::Color::fromBytes(110, 80, 60))
      .getComponent<engine::MeshFilter>()
      ->model = models::kRock;
  stone.setActive(false);  // the trigger shows it as it drops
  trigger.addComponent<hover_race::Rock_Fall>().Rock_Obj = engine::Ref(&stone);
}

}  // namespace

std::vector<PropPlacement> planProps(float length, const RaceLevel& level, const TrackDimensions& dims) {
  engine::Random random(0x5eed0000u + static_cast<std::uint64_t>(level.level));
  // Free slots between the end of the start area and its beginning, shuffled once.
  std::vector<float> slots;
  for (float d = kStartAreaAhead; d + kSlot <= length - kStartAreaBehind; d += kSlot)
    slots.push_back(d + kSlot / 2);
  for (std::size_t i = slots.size(); i > 1; --i)
    std::swap(slots[i - 1], slots[static_cast<std::size_t>(random.range(0, static_cast<int>(i)))]);
  std::size_t next = 0;
  std::vector<PropPlacement> props;
  const float wall = byWall(dims);
  auto side = [&] { return random.value() < 0.5f ? -1.0f : 1.0f; };
  auto add = [&](PropKind kind, int count, auto across) {
    for (int i = 0; i < count && next < slots.size(); ++i) props.push_back({kind, slots[next++], across()});
  };
  // Crystals on the racing line, charges a little off it, diamonds out by the AI lanes: a pilot
  // has to steer for the rarer prizes.
  add(PropKind::Crystal, level.crystals, [&] { return random.range(-3.0f, 3.0f); });
  add(PropKind::Diamond, level.diamonds, [&] { return side() * random.range(8.0f, 9.5f); });
  add(PropKind::ShieldCharge, level.shieldCharges, [&] { return side() * random.range(4.0f, 6.0f); });
  add(PropKind::NitroCharge, level.nitroCharges, [&] { return side() * random.range(4.0f, 6.0f); });
  add(PropKind::BoostPad, level.boostPads, [] { return 0.0f; });
  add(PropKind::SlowPad, level.slowPads, [&] { return side() * 9.0f; });
  add(PropKind::Block, level.blocks, [&] { return side() * wall; });
  add(PropKind::TurningObstacle, level.turningObstacles, [&] { return side() * wall; });
  if (level.fallingRock) add(PropKind::Rock, 1, [&] { return side() * wall; });
  add(PropKind::Alien, level.aliens, [&] { return side() * random.range(kAlienAcrossMin, kAlienAcrossMax); });
  std::sort(props.begin(), props.end(),
            [](const PropPlacement& a, const PropPlacement& b) { return a.along < b.along; });
  return props;
}

void buildProps(engine::World& world, const CentreLine& line, const std::vector<PropPlacement>& props,
                const TrackDimensions& dims, float gridAlong) {
  engine::GameObject& root = world.createObject("Props");
  int aliens = 0;
  for (const PropPlacement& p : props) {
    switch (p.kind) {
      case PropKind::Crystal:
        collectable(world, root, line, p, "Crystal", "Crystal", engine::Color::cyan);
        break;
      case PropKind::Diamond:
        collectable(world, root, line, p, "Diamond", "Diamond", engine::Color::magenta);
        break;
      case PropKind::ShieldCharge:
        collectable(world, root, line, p, "Shield Charge", "shield", engine::Color::blue);
        break;
      case PropKind::NitroCharge:
        collectable(world, root, line, p, "Nitro Charge", "nos", engine::Color::yellow);
        break;
      case PropKind::BoostPad:
        pad(world, root, line, p, "Boost Pad", "obsInc", engine::Color::green);
        break;
      case PropKind::SlowPad:
        pad(world, root, line, p, "Slow Pad", "obsDes", engine::Color::red);
        break;
      case PropKind::Block:
        block(world, root, line, p, "Block", kBlockSize / 2);
        break;
      case PropKind::TurningObstacle:
        block(world, root, line, p, "Turning Obstacle", kBlockSize)
            .addComponent<hover_race::ObstaclesManager>();
        break;
      case PropKind::Rock:
        rock(world, root, line, p, dims);
        break;
      case PropKind::Alien:
        alien(world, root, line, p, ++aliens);
        break;
    }
  }
  // The gantry's legs stand in the wall-side strips, clear of every racing lane.
  const float wall = byWall(dims);
  block(world, root, line, {PropKind::Block, gridAlong, -wall}, "Start Pylon Left", kBlockSize / 2);
  block(world, root, line, {PropKind::Block, gridAlong, wall}, "Start Pylon Right", kBlockSize / 2);
  // The alien remover keeps the start area clear of aliens.
  engine::GameObject& remover = world.createObject("StartingPointCheck", &root);
  remover.setLayer(core::layers::Pickup);
  remover.transform().setPositionAndRotation(trackPoint(line, 20, 0, 0), trackRotation(line, 20));
  remover.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 10, 0},
                             .size = {2 * (dims.halfWidth + 40), 20, kStartAreaAhead + kStartAreaBehind},
                             .isTrigger = true});
  remover.addComponent<hover_race::StartingPointCheck>();
}

}  // namespace scenes::space

/*
 * Holds the ten tracks as data and turns each description into a tree of objects under one root.
 * buildTrack stores the route on the root first, because lanePose reads it to turn metres along
 * and beside the lane into a world pose for objectives, coins and obstacles. A track uses one kind
 * of objective: a chain of parking zones, a run of checkpoints, or a gate tied to a final zone.
 * Roots, zones, checkpoints and passengers are built switched off and handed by reference to the
 * components that manage them. The tracks share the origin as their start, so their grounds
 * overlap and one at a time should be active.
 */
#include "scenes/missions/play_area_tracks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "core/layers.hpp"
#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/sphere_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/world.hpp"
#include "missions/level/over_collision.hpp"
#include "missions/objectives/arrow_look_target.hpp"
#include "missions/objectives/checkpoint_collect.hpp"
#include "missions/objectives/checkpoint_sequence.hpp"
#include "missions/objectives/lvl_complete_chk.hpp"
#include "missions/objectives/lvl_point_manager.hpp"
#include "missions/objectives/open_final_point.hpp"
#include "missions/objectives/taxi_pickup.hpp"
#include "missions/obstacles/arrow_off_set.hpp"
#include "missions/obstacles/ball_move.hpp"
#include "missions/obstacles/ball_move_start.hpp"
#include "missions/obstacles/billboard_move.hpp"
#include "missions/obstacles/ground_scale.hpp"
#include "missions/obstacles/material_offset.hpp"
#include "missions/obstacles/move_hammer.hpp"
#include "missions/obstacles/move_object_plus_rotate.hpp"
#include "missions/obstacles/move_pole.hpp"
#include "missions/obstacles/rotate_obj.hpp"
#include "missions/obstacles/rotate_obj_x.hpp"
#include "missions/obstacles/rotation_obj.hpp"
#include "missions/obstacles/set_texture_offset.hpp"
#include "missions/obstacles/visible_when_touch.hpp"
#include "missions/rewards/coin_collect.hpp"
#include "missions/rewards/diamond_collect.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/missions/missions_route.hpp"

namespace scenes::missions {

namespace {

using engine::Vec3;
using Kind = ObstacleKind;

// Ground tiles: square, this many metres a side, reaching this far past the lane.
constexpr float kTile = 100;
// This is the least distance from the outermost route points to the edge; rounding up to whole
// tiles normally leaves more.
constexpr float kGroundMargin = 40;
// The fence round the ground: thick enough that a car at full speed does not pass through it
// within one physics step.
constexpr float kFenceHeight = 1.5f;
// Each fence is centred on the edge of the ground, so 2 of these 4 metres stand on the ground and
// 2 outside it.
constexpr float kFenceThickness = 4;
// Parking zones: width across the lane and length along it (metres).
constexpr float kZoneWidth = 5;
// The car's body box is 1.8 by 4 metres, so a car parked dead centre has 1.6 metres free on each
// side and 2.5 at each end.
constexpr float kZoneLength = 9;
// Where the passenger waits, and where it is let out and walks to (metres left of the lane).
constexpr float kPassengerSide = -8;
constexpr float kDropSide = -4;
// Negative sides are to the left, because lanePose adds the side along the lane's right-hand
// direction. The road is 8 metres wide, so -4 is its left edge and the walk from there to the
// target is 6 metres.
constexpr float kDropTargetSide = -10;

// --- the ten tracks --------------------------------------------------------------------------------

std::vector<TrackDef> makeTracks() {
  // Entry i holds level i + 1, and that order reaches the level manager unchanged. Distances are
  // metres along the route and not z coordinates: on track 2 the first slanted stretch is about 43
  // metres long and ends at 83, so the checkpoint at 85 stands at z 77. An obstacle gives its
  // kind, its distance along and its side, negative for left. Named fields have to follow the
  // order in which the struct declares them, or the code does not compile.
  std::vector<TrackDef> t(10);
  // 1: park at the end of a short straight.
  t[0] = {.level = 1,
          .route = {{0, 0, 0}, {0, 0, 75}},
          .chain = {{.along = 55, .complete = true}},
          .coins = {14, 20, 26, 32},
          .obstacles = {{Kind::Barrier, 42, 5}, {Kind::Barrier, 42, -5}}};
  // 2: a checkpoint run through two bends.
  t[1] = {.level = 2,
          .route = {{0, 0, 0}, {0, 0, 40}, {25, 0, 75}, {25, 0, 115}, {0, 0, 150}, {0, 0, 185}},
          .checkpoints = {35, 85, 130, 175},
          .coins = {20, 60, 100, 140, 160},
          .obstacles = {{Kind::Pole, 60, 4}, {Kind::Pole, 110, -4}}};
  // 3: the first taxi fare.
  t[2] = {.level = 3,
          .route = {{0, 0, 0}, {0, 0, 50}, {30, 0, 80}, {30, 0, 140}, {30, 0, 185}},
          .chain = {{.along = 40, .pickup = true},
                    {.along = 120, .drop = true},
                    {.along = 170, .complete = true}},
          .coins = {20, 70, 95, 145},
          .obstacles = {{Kind::Slider, 100, 4.5f}}};
  // 4: a corridor of swinging hammers to a parking zone.
  t[3] = {.level = 4,
          .route = {{0, 0, 0}, {0, 0, 160}},
          .chain = {{.along = 140, .complete = true}},
          .coins = {25, 55, 85, 115},
          .obstacles = {{Kind::Hammer, 40, 0},
                        {Kind::Hammer, 70, -3.2f},
                        {Kind::Hammer, 100, 2.2f},
                        {Kind::Barrier, 55, -5},
                        {Kind::Barrier, 85, 5}}};
  // 5: checkpoints between poles and sliding blocks.
  t[4] = {.level = 5,
          .route = {{0, 0, 0}, {0, 0, 50}, {-30, 0, 90}, {-30, 0, 140}, {10, 0, 190}, {10, 0, 230}},
          .checkpoints = {45, 110, 165, 225},
          .coins = {25, 70, 130, 180, 210},
          .obstacles = {{Kind::Pole, 30, 3.5f},
                        {Kind::Slider, 125, 4.5f},
                        {Kind::Pole, 150, -3.5f},
                        {Kind::Slider, 200, -4.5f}}};
  // 6: a taxi fare past hammers.
  t[5] = {.level = 6,
          .route = {{0, 0, 0}, {0, 0, 60}, {-35, 0, 100}, {-35, 0, 170}, {0, 0, 210}, {0, 0, 250}},
          .chain = {{.along = 50, .pickup = true},
                    {.along = 150, .drop = true},
                    {.along = 235, .complete = true}},
          .coins = {25, 85, 120, 190, 215},
          .obstacles = {{Kind::Hammer, 120, 3.2f}, {Kind::Hammer, 175, -3.2f}, {Kind::Barrier, 200, 5}}};
  // 7: break through the crates, set the balls rolling, open the final point.
  t[6] = {.level = 7,
          .route = {{0, 0, 0}, {0, 0, 70}, {20, 0, 100}, {20, 0, 200}},
          .finalGate = 130,
          .finalZone = 180,
          .coins = {20, 55, 90, 150, 165},
          .obstacles = {{Kind::Breakable, 40, 0},
                        {Kind::Breakable, 62, 0.5f},
                        {Kind::Balls, 110, 0},
                        {Kind::Pole, 150, 3.5f}}};
  // 8: a long checkpoint run with every moving obstacle.
  t[7] = {
      .level = 8,
      .route = {{0, 0, 0}, {0, 0, 60}, {40, 0, 100}, {40, 0, 160}, {0, 0, 200}, {-40, 0, 240}, {-40, 0, 290}},
      .checkpoints = {55, 130, 195, 250, 285},
      .coins = {30, 80, 115, 145, 175, 225, 265},
      .obstacles = {{Kind::Hammer, 40, 0},
                    {Kind::Slider, 120, -4.5f},
                    {Kind::Pole, 150, 3.5f},
                    {Kind::Hammer, 215, -3.2f},
                    {Kind::Slider, 270, 4.5f}}};
  // 9: a long taxi fare through obstacles.
  t[8] = {.level = 9,
          .route = {{0, 0, 0}, {0, 0, 70}, {40, 0, 110}, {40, 0, 190}, {0, 0, 230}, {0, 0, 290}},
          .chain = {{.along = 55, .pickup = true},
                    {.along = 175, .drop = true},
                    {.along = 275, .complete = true}},
          .coins = {30, 90, 130, 150, 200, 250},
          .obstacles = {{Kind::Hammer, 100, 3.2f},
                        {Kind::Pole, 140, -3.5f},
                        {Kind::Slider, 215, 4.5f},
                        {Kind::Breakable, 245, 0},
                        {Kind::Barrier, 260, -5}}};
  // 10: the last fare, past hammers, crates and balls.
  t[9] = {.level = 10,
          .route = {{0, 0, 0},
                    {0, 0, 60},
                    {-40, 0, 100},
                    {-40, 0, 180},
                    {0, 0, 220},
                    {0, 0, 270},
                    {30, 0, 300},
                    {30, 0, 340}},
          .chain = {{.along = 50, .pickup = true},
                    {.along = 165, .drop = true},
                    {.along = 345, .complete = true}},
          .coins = {25, 80, 120, 200, 240, 290, 320},
          .obstacles = {{Kind::Hammer, 90, 3.2f},
                        {Kind::Breakable, 130, 0},
                        {Kind::Pole, 200, 3.5f},
                        {Kind::Balls, 230, 0},
                        {Kind::Slider, 255, -4.5f},
                        {Kind::Hammer, 310, -3.2f}}};
  // On every track the last objective lies short of the route's end: 55 of 75 metres on track 1,
  // 345 of about 386 on track 10. Keep that room when editing, since a zone reaches 4.5 metres
  // past its own centre.
  return t;
}

// --- placing things along the lane ----------------------------------------------------------------------

// A pose on the lane: `along` metres from the start, `side` metres to its right, `up` above.
struct LanePose {
  Vec3 position;
  // A turn about the vertical axis only, so an object with this rotation has its local z along the
  // lane and its local x to the lane's right.
  engine::Quat rotation;
};

// Turns lane coordinates into a world position and heading. With the lane running along +z the
// right-hand vector is +x and the yaw 0; with the lane along +x they are -z and 90 degrees. On
// track 1, 42 metres along and 5 to the side gives (5, 0, 42).
LanePose lanePose(const MissionsRoute& route, float along, float side, float up = 0) {
  const Vec3 forward = route.directionAt(along);
  const Vec3 right{forward.z, 0, -forward.x};
  const float yaw = std::atan2(forward.x, forward.z) * engine::kRadToDeg;
  return {route.pointAt(along) + right * side + Vec3(0, up, 0), engine::fromEuler(0, yaw, 0)};
}

// The pose is set in world space after the object is parented, so callers can pass a lanePose
// whatever the parent's own position is.
engine::GameObject& placed(engine::World& world, std::string name, engine::GameObject& parent,
                           const LanePose& at) {
  engine::GameObject& object = world.createObject(std::move(name), &parent);
  object.transform().setPositionAndRotation(at.position, at.rotation);
  return object;
}

// The mesh is centred on the object's origin. To stand a box on the ground the caller lifts it by
// half its height, which explains many of the heights below.
engine::GameObject& box(engine::World& world, std::string name, engine::GameObject& parent, Vec3 size,
                        const engine::Color& color) {
  return meshProp(world, std::move(name), &parent, engine::Mesh::box(size, "Box"), color);
}

// A moving part that hurts: a kinematic body with a solid box that uses up the hit allowance.
engine::GameObject& hazard(engine::World& world, std::string name, engine::GameObject& parent, Vec3 size,
                           const engine::Color& color) {
  // The collider gets the same size as the mesh, so both must change together. The part is left
  // where it was created; the caller has to place it.
  engine::GameObject& part = box(world, std::move(name), parent, size, color);
  part.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 500, .isKinematic = true});
  part.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = size});
  part.addComponent<::missions::Over_Collision>();
  return part;
}

const engine::Color kHazardRed{0.8f, 0.15f, 0.1f, 1};
const engine::Color kSteel{0.5f, 0.5f, 0.55f, 1};

// --- obstacles --------------------------------------------------------------------------------------

void buildHammer(engine::World& world, engine::GameObject& parent, const LanePose& at, int n) {
  // Frame, pivot and head form a chain of parents: the frame carries the lane pose, and whatever
  // turns the pivot swings the arm and the head with it. The pieces below are therefore placed in
  // local coordinates, across the lane in x and along it in z.
  engine::GameObject& frame = placed(world, fmt::format("Hammer {}", n), parent, at);
  for (float x : {-1.6f, 1.6f}) {
    engine::GameObject& post = box(world, "Post", frame, {0.3f, 7.5f, 0.3f}, kSteel);
    // Half of 7.5, so the post stands on the ground. The posts are 3.2 metres apart and get no
    // collider in this function, unlike the head.
    post.transform().setLocalPosition({x, 3.75f, 0});
  }
  engine::GameObject& pivot = world.createObject("Pivot", &frame);
  pivot.transform().setLocalPosition({0, 7.2f, 0});
  auto& swing = pivot.addComponent<::missions::Move_Hammer>();
  swing.value = 1.2f;
  engine::GameObject& arm = box(world, "Arm", pivot, {0.2f, 5, 0.2f}, kSteel);
  arm.transform().setLocalPosition({0, -2.5f, 0});
  // Only the head is a hazard. It is 1.4 high and hangs 6.2 below a pivot at 7.2, so at rest its
  // centre is 1 metre up and its underside 0.3 above the ground.
  engine::GameObject& head = hazard(world, "Head", pivot, {1.6f, 1.4f, 2.4f}, kHazardRed);
  head.getComponent<engine::MeshFilter>()->model = models::kHammerHead;
  // The head swings low, so it strikes the car's side rather than pressing it into the ground.
  head.transform().setLocalPosition({0, -6.2f, 0});
}

void buildPole(engine::World& world, engine::GameObject& parent, const LanePose& at, int n) {
  // The pole is both the hazard and the moving object, so it needs no frame: it is created under
  // the track and set to a world pose, lifted by 1.2, half its height.
  engine::GameObject& pole = hazard(world, fmt::format("Pole {}", n), parent, {0.7f, 2.4f, 0.7f}, kHazardRed);
  pole.getComponent<engine::MeshFilter>()->model = models::kBollard;
  pole.transform().setPositionAndRotation(at.position + Vec3(0, 1.2f, 0), at.rotation);
  auto& move = pole.addComponent<::missions::Move_Pole>();
  move.value = 2.3f;
  move.down = true;
}

void buildSlider(engine::World& world, engine::GameObject& parent, const LanePose& at, float side, int n) {
  // The rail stays put with the lane's pose and the block moves under it, so the block's left and
  // right are those of the lane and not of the world, even after a bend.
  engine::GameObject& rail = placed(world, fmt::format("Slider {}", n), parent, at);
  engine::GameObject& block = hazard(world, "Block", rail, {1.4f, 1.2f, 1.4f}, kHazardRed);
  block.getComponent<engine::MeshFilter>()->model = models::kHazardBlock;
  block.transform().setLocalPosition({0, 0.6f, 0});
  auto& mover = block.addComponent<::missions::MoveObject_PlusRotate>();
  // It slides toward the lane and back.
  mover.Left = side < 0;
  // Exactly one of the two flags is true. A side of 4.5 sets right, -4.5 sets Left, and a side of
  // 0 counts as right.
  mover.right = side >= 0;
  mover.Distance = 1.6f;
  mover.delay_Time = 2;
  mover.Speed = 2;
  engine::GameObject& fan = box(world, "Fan", block, {2.2f, 0.2f, 0.2f}, kSteel);
  // One metre above the block's centre is 1.6 above the ground, clear of the block's top at 1.2.
  // As a child of the block the fan slides along with it.
  fan.transform().setLocalPosition({0, 1, 0});
  mover.Rotate_Obj = engine::Ref(&fan);
}

// Takes the route instead of a finished pose, because the balls stand at other distances than the
// trigger and each needs a pose of its own. The side given for the obstacle is not used: the
// trigger is always centred on the lane.
void buildBalls(engine::World& world, engine::GameObject& parent, const MissionsRoute& route, float along,
                int n) {
  // The release block: a trigger across the lane that lets the balls go as the car passes.
  engine::GameObject& start =
      placed(world, fmt::format("Ball_Start {}", n), parent, lanePose(route, along, 0));
  // The box is 12 metres wide on a road of 8, so it also catches a car up to 2 metres off the
  // road. Its centre is raised by half its height so that it rests on the ground.
  start.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 1.5f, 0}, .size = {12, 3, 1}, .isTrigger = true});
  auto& release = start.addComponent<::missions::Ball_Move_Start>();
  int i = 0;
  for (float side : {-6.5f, 6.5f, -7.5f}) {
    // The counter is still the old value here and goes up in the name below. For a trigger at 110
    // the balls stand at 118, 122 and 126 metres, 3 metres up, and are called "Ball 1" to "Ball
    // 3".
    const LanePose at = lanePose(route, along + 8 + 4 * static_cast<float>(i), side, 3);
    engine::GameObject& ball = meshProp(world, fmt::format("Ball {}", ++i), &parent,
                                        engine::Mesh::box({1.4f, 1.4f, 1.4f}, "Ball"), kSteel);
    ball.getComponent<engine::MeshFilter>()->model = models::kBall;
    ball.transform().setPositionAndRotation(at.position, at.rotation);
    // A kinematic body ignores gravity, which keeps the ball hanging at its height beside the lane
    // instead of dropping as soon as the track is shown.
    ball.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 200, .isKinematic = true});
    ball.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 0.7f});
    ball.addComponent<::missions::Ball_Move>();
    ball.addComponent<::missions::Over_Collision>();
    // The trigger's component keeps the balls in its own list, so a ball that is not added here
    // has no link to the trigger.
    release.Ball.emplace_back(&ball);
  }
}

// Builds the crate twice, once whole with a collider and once as loose pieces that start hidden.
// No Over_Collision is added to either, unlike the barrier and the hazards.
void buildBreakable(engine::World& world, engine::GameObject& parent, const LanePose& at, int n) {
  const engine::Color wood{0.6f, 0.4f, 0.2f, 1};
  engine::GameObject& crate = box(world, fmt::format("Crate {}", n), parent, {1.2f, 1.2f, 1.2f}, wood);
  crate.getComponent<engine::MeshFilter>()->model = models::kCrate;
  crate.transform().setPositionAndRotation(at.position + Vec3(0, 0.6f, 0), at.rotation);
  crate.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.2f, 1.2f, 1.2f}});
  // The pieces are a sibling of the crate and not its child, so switching off or removing the
  // crate does not take them along.
  engine::GameObject& broken = placed(world, fmt::format("Crate {} Broken", n), parent, at);
  for (int p = 0; p < 4; ++p) {
    engine::GameObject& piece = box(world, "Piece", broken, {0.5f, 0.15f, 0.6f}, wood);
    // Four pieces lie 0.4 apart across the lane, at x -0.6, -0.2, 0.2 and 0.6, with every second
    // one 0.3 further along so that they do not form a straight row.
    piece.transform().setLocalPosition(
        {-0.6f + 0.4f * static_cast<float>(p), 0.08f, 0.3f * static_cast<float>(p % 2)});
  }
  // Hidden until needed; the crate's VisibleWhenTouch holds the reference to it.
  broken.setActive(false);
  crate.addComponent<::missions::VisibleWhenTouch>().destroyObj = engine::Ref(&broken);
}

void buildBarrier(engine::World& world, engine::GameObject& parent, const LanePose& at, int n) {
  // The long side, 8 metres, runs along the lane. A barrier at 42 with side 5 covers 38 to 46
  // metres on a straight and starts 4.7 metres from the middle, just beyond the edge of the road
  // at 4.
  engine::GameObject& wall = box(world, fmt::format("Barrier {}", n), parent, {0.6f, 1.2f, 8}, kHazardRed);
  wall.getComponent<engine::MeshFilter>()->model = models::kBarrier;
  wall.transform().setPositionAndRotation(at.position + Vec3(0, 0.6f, 0), at.rotation);
  // No Rigidbody is added, so the wall is a fixed obstacle, while the moving hazards each have a
  // kinematic body.
  wall.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.6f, 1.2f, 8}});
  wall.addComponent<::missions::Over_Collision>();
}

// --- objectives --------------------------------------------------------------------------------------

engine::GameObject& buildZone(engine::World& world, engine::GameObject& parent, const LanePose& at,
                              const std::string& name, const ZoneDef& def) {
  // The zone takes its place from the pose alone; the distance inside def is not read here, so a
  // caller has to pass the same distance in both.
  engine::GameObject& zone = placed(world, name, parent, at);
  zone.setTag(::missions::Arrow_Look_Target::kTargetTag);
  zone.setLayer(core::layers::Pickup);
  // A trigger detects the car without stopping it. It is 2 metres high and centred at 1, so it
  // rests on the ground and covers the same 5 by 9 metres as the plate.
  zone.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 1, 0}, .size = {kZoneWidth, 2, kZoneLength}, .isTrigger = true});
  auto& check = zone.addComponent<::missions::LVL_Complete_CHK>();
  check.LVL_Comp = def.complete;
  check.Pickup = def.pickup;
  check.Drop = def.drop;
  // Blue marks a pick-up, yellow a drop and green everything else. The tests run in that order, so
  // a zone marked as both would be blue.
  const engine::Color color = def.pickup ? engine::Color{0.2f, 0.6f, 1, 1}
                              : def.drop ? engine::Color{1, 0.8f, 0.2f, 1}
                                         : engine::Color{0.2f, 0.9f, 0.3f, 1};
  engine::GameObject& plate = box(world, "Plate", zone, {kZoneWidth, 0.04f, kZoneLength}, color);
  // The plate spans 0 to 0.04 above the ground, which puts its top over the road at 0.02 and the
  // painted arrows at 0.03, so it is not hidden by them.
  plate.transform().setLocalPosition({0, 0.02f, 0});
  // The zone's lines scroll toward its middle.
  plate.addComponent<::missions::MaterialOffset>().scrollSpeed = 0.3f;
  // Starts hidden. The returned reference is what lets the caller pass the zone on to the
  // component that has charge of it.
  zone.setActive(false);
  return zone;
}

engine::GameObject& buildGateArch(engine::World& world, engine::GameObject& parent, const LanePose& at,
                                  const std::string& name, const engine::Color& color) {
  // Builds what checkpoints and the final gate have in common. Layer, tag, visibility and the
  // component that reacts to the trigger differ between the two, so the callers add them.
  engine::GameObject& gate = placed(world, name, parent, at);
  gate.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 2, 0}, .size = {12, 4, 2}, .isTrigger = true});
  for (float x : {-6.0f, 6.0f}) {
    engine::GameObject& post = box(world, "Post", gate, {0.4f, 4.5f, 0.4f}, color);
    post.transform().setLocalPosition({x, 2.25f, 0});
  }
  // The bar is 12.4 wide, which reaches the outer faces of posts that are 0.4 thick and stand at 6
  // metres on each side. It hangs from 4.2 to 5 metres up, above the trigger.
  engine::GameObject& bar = box(world, "Banner", gate, {12.4f, 0.8f, 0.3f}, color);
  bar.transform().setLocalPosition({0, 4.6f, 0});
  bar.addComponent<::missions::BillboardMove>().scrollSpeed = 0.2f;
  return gate;
}

// Builds the zones, the passengers and the places for letting them out, and gives them all to one
// manager. The chain must not be empty, because its first and last zones are read below;
// buildTrack checks that before calling.
void buildChain(engine::World& world, engine::GameObject& root, const MissionsRoute& route,
                const TrackDef& track) {
  engine::GameObject& managerObject = world.createObject("LVL_POINT_Manager", &root);
  auto& points = managerObject.addComponent<::missions::LVL_POINT_Manager>();
  for (std::size_t i = 0; i < track.chain.size(); ++i) {
    const ZoneDef& def = track.chain[i];
    // The list follows the order of the chain, so on track 3 it is pick-up, drop, then the parking
    // zone. Names count from 1.
    points.Parking_Obj.emplace_back(
        &buildZone(world, root, lanePose(route, def.along, 0), fmt::format("Parking {}", i + 1), def));
  }
  const auto pickup =
      std::find_if(track.chain.begin(), track.chain.end(), [](const ZoneDef& z) { return z.pickup; });
  const auto drop =
      std::find_if(track.chain.begin(), track.chain.end(), [](const ZoneDef& z) { return z.drop; });
  // Without a pick-up the first zone stands in for it, and without a drop the last zone does.
  // Track 1 has neither, so both distances are 55 and its figures and drop points are still made,
  // but hidden; on track 3 they are 40 and 120.
  const float waitAt = pickup != track.chain.end() ? pickup->along : track.chain.front().along;
  const float dropAt = drop != track.chain.end() ? drop->along : track.chain.back().along;

  // The passengers to choose from wait beside the pick-up zone.
  const LanePose waiting = lanePose(route, waitAt, kPassengerSide);
  const char* figures[3] = {"Passenger Man", "Passenger Woman", "Passenger Kid"};
  // The three figures stand at the same spot and start hidden, so they do not show inside one
  // another. All_Character keeps them in the order of the names above.
  for (int i = 0; i < 3; ++i) {
    engine::GameObject& figure = world.createObject(figures[i], &root);
    figure.transform().setPositionAndRotation(waiting.position, waiting.rotation);
    // Kinematic and without gravity, so physics does not make a figure fall or tip over; it moves
    // only when code moves it. The sphere added next is a trigger and does not block the car.
    figure.addComponent<engine::Rigidbody>(
        engine::RigidbodyDef{.mass = 70, .useGravity = false, .isKinematic = true});
    figure.addComponent<engine::SphereCollider>(
        engine::SphereColliderDef{.center = {0, 0.9f, 0}, .radius = 1.1f, .isTrigger = true});
    figure.addComponent<::missions::Taxi_Pickup>();
    auto& clips = figure.addComponent<engine::Animation>();
    clips.addClip({"idle", 2, true});
    clips.addClip({"walk", 1, true});
    // The green part of the colour grows with the index, 0.5, 0.65 and 0.8, so the three shirts
    // differ.
    engine::GameObject& body = box(world, "Body", figure, {0.5f, 1.7f, 0.4f},
                                   engine::Color{0.9f, 0.5f + 0.15f * static_cast<float>(i), 0.3f, 1});
    body.transform().setLocalPosition({0, 0.85f, 0});
    body.getComponent<engine::MeshFilter>()->model = models::kSpectator;  // a figure in its shirt colour
    figure.setActive(false);
    points.All_Character.emplace_back(&figure);
  }
  engine::GameObject& sign =
      box(world, "Waiting_Obj", root, {1.5f, 0.6f, 0.1f}, engine::Color{1, 1, 0.2f, 1});
  // Three metres above the waiting place, clear of the head of a figure that is 1.7 tall.
  sign.transform().setPositionAndRotation(waiting.position + Vec3(0, 3, 0), waiting.rotation);
  sign.addComponent<::missions::Rotation_Obj>().value = 2;
  sign.setActive(false);
  points.Waiting_Obj = engine::Ref(&sign);

  engine::GameObject& dropPoint = placed(world, "Drop_POS", root, lanePose(route, dropAt, kDropSide));
  dropPoint.setActive(false);
  points.Drop_POS.emplace_back(&dropPoint);
  // The target is found through its tag and has a trigger of its own, separate from the drop
  // point, which is an empty object that only marks a pose.
  engine::GameObject& target =
      placed(world, "Drop_Traget_POS", root, lanePose(route, dropAt, kDropTargetSide));
  target.setTag(::missions::Taxi_Pickup::kDropTargetTag);
  target.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.center = {0, 1, 0}, .size = {2, 2, 2}, .isTrigger = true});
  // The house stands to the left of the target, away from the lane. It is 3 wide with its centre
  // at -2.5, so it ends at -1, exactly where the trigger begins, and does not cover it.
  box(world, "House", target, {3, 3, 3}, engine::Color{0.7f, 0.7f, 0.9f, 1})
      .transform()
      .setLocalPosition({-2.5f, 1.5f, 0});
  target.setActive(false);
  points.Drop_Traget_POS.emplace_back(&target);
}

// Creates one gate for each distance and lists them in driving order, which is the order the
// sequence component receives. Gates out of order in the track's data would be out of order here
// too, as nothing sorts them.
void buildCheckpoints(engine::World& world, engine::GameObject& root, const MissionsRoute& route,
                      const TrackDef& track) {
  engine::GameObject& sequence = world.createObject("CheckPoint_Sequence", &root);
  auto& run = sequence.addComponent<::missions::CheckPoint_Sequence>();
  for (std::size_t i = 0; i < track.checkpoints.size(); ++i) {
    engine::GameObject& gate =
        buildGateArch(world, root, lanePose(route, track.checkpoints[i], 0),
                      fmt::format("CheckPoint {}", i + 1), engine::Color{0.2f, 0.8f, 1, 1});
    // The tag makes the gate something the arrow over the car can point at, as it does for the
    // parking zones.
    gate.setTag(::missions::Arrow_Look_Target::kTargetTag);
    gate.setLayer(core::layers::Pickup);
    gate.addComponent<::missions::CheckPoint_Collect>();
    // All gates start hidden, the first included, so the sequence has to switch one on before
    // there is anything to drive through.
    gate.setActive(false);
    run.CheckPOINT.emplace_back(&gate);
  }
}

void buildFinalPoint(engine::World& world, engine::GameObject& root, const MissionsRoute& route,
                     const TrackDef& track) {
  // The zone is built first because the gate needs a reference to it. Both distances are read
  // without a test, so both must be set; on track 7 they are 130 for the gate and 180 for the
  // zone.
  engine::GameObject& zone = buildZone(world, root, lanePose(route, *track.finalZone, 0), "Final Point",
                                       ZoneDef{.along = *track.finalZone, .complete = true});
  engine::GameObject& gate = buildGateArch(world, root, lanePose(route, *track.finalGate, 0),
                                           "OpenFinalPoint", engine::Color{1, 0.5f, 0.1f, 1});
  // Unlike a checkpoint this gate gets no target tag and is left active, so it stands open to the
  // car from the moment the track is shown.
  gate.setLayer(core::layers::Pickup);
  gate.addComponent<::missions::OpenFinalPoint>().finalPoint = engine::Ref(&zone);
}

// --- ground and scenery -------------------------------------------------------------------------------

void buildGround(engine::World& world, engine::GameObject& root, const TrackDef& track) {
  // The two corners start far outside any track and the wrong way round, so the first point
  // replaces both. A route therefore needs at least one point for the sizes below to make sense.
  Vec3 lo{1e9f, 0, 1e9f};
  Vec3 hi{-1e9f, 0, -1e9f};
  for (const Vec3& p : track.route) {
    lo = {std::min(lo.x, p.x), 0, std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), 0, std::max(hi.z, p.z)};
  }
  // Whole tiles that cover the route plus the margin on both sides. Track 1 is 0 wide and 75 long:
  // 80 / 100 rounds up to 1 tile across, and 155 / 100 to 2 tiles along.
  const int nx = static_cast<int>(std::ceil((hi.x - lo.x + 2 * kGroundMargin) / kTile));
  const int nz = static_cast<int>(std::ceil((hi.z - lo.z + 2 * kGroundMargin) / kTile));
  // The low corner of the grid, chosen so that the tiles are centred on the route. Track 1 gives x
  // -50 and z 37.5 - 100 = -62.5, so its ground runs from -62.5 to 137.5 in z.
  const float x0 = (lo.x + hi.x) / 2 - kTile * static_cast<float>(nx) / 2;
  const float z0 = (lo.z + hi.z) / 2 - kTile * static_cast<float>(nz) / 2;
  engine::GameObject& ground = world.createObject("Ground", &root);
  // One mesh is made and shared by the tiles, as they are all the same size.
  const auto tileMesh = engine::Mesh::box({kTile, 1, kTile}, "Ground Tile");
  for (int i = 0; i < nx; ++i) {
    for (int k = 0; k < nz; ++k) {
      engine::GameObject& tile = meshProp(world, fmt::format("Tile {} {}", i, k), &ground, tileMesh,
                                          engine::Color{0.35f, 0.45f, 0.3f, 1});
      tile.setLayer(core::layers::Ground);
      // Half a tile is added because a tile is placed by its centre. The height of -0.5 puts the
      // top of a tile 1 metre thick at exactly 0, the level that the other heights assume.
      tile.transform().setPosition(
          {x0 + kTile * (static_cast<float>(i) + 0.5f), -0.5f, z0 + kTile * (static_cast<float>(k) + 0.5f)});
      tile.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {kTile, 1, kTile}});
      tile.addComponent<::missions::GroundScale>().m_scrollDivider = 10;
    }
  }
  // A fence round the ground, so a car driven off the lane stays on it.
  const float width = kTile * static_cast<float>(nx);
  const float depth = kTile * static_cast<float>(nz);
  const Vec3 centre{x0 + width / 2, kFenceHeight / 2, z0 + depth / 2};
  // Each row holds the offset from the centre and the size of one fence: far end, near end, right,
  // left. On track 1 the ground is 100 by 200, so the ends stand at z 137.5 and -62.5 and the
  // sides at x 50 and -50.
  const Vec3 sides[4][2] = {{{0, 0, depth / 2}, {width, kFenceHeight, kFenceThickness}},
                            {{0, 0, -depth / 2}, {width, kFenceHeight, kFenceThickness}},
                            {{width / 2, 0, 0}, {kFenceThickness, kFenceHeight, depth}},
                            {{-width / 2, 0, 0}, {kFenceThickness, kFenceHeight, depth}}};
  for (int i = 0; i < 4; ++i) {
    engine::GameObject& fence = box(world, fmt::format("Fence {}", i + 1), ground, sides[i][1], kSteel);
    fence.setLayer(core::layers::Wall);
    fence.transform().setPosition(centre + sides[i][0]);
    fence.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = sides[i][1]});
  }
}

void buildLane(engine::World& world, engine::GameObject& root, const MissionsRoute& route) {
  engine::GameObject& lane = world.createObject("Lane", &root);
  // Starts at 1 because each strip joins a point to the one before it. A route of one point gives
  // no road at all.
  for (std::size_t i = 1; i < route.points.size(); ++i) {
    const Vec3 a = route.points[i - 1];
    const Vec3 b = route.points[i];
    const float length = engine::distance(a, b);
    const float yaw = std::atan2(b.x - a.x, b.z - a.z) * engine::kRadToDeg;
    // The strip is 8 metres longer than the stretch, 4 past each point, which is half the road's
    // width. Neighbouring strips so overlap at a bend and leave no open wedge on its outer side.
    engine::GameObject& strip =
        meshProp(world, fmt::format("Road {}", i), &lane, engine::Mesh::box({8, 0.02f, length + 8}, "Road"),
                 engine::Color{0.25f, 0.25f, 0.27f, 1});
    strip.getComponent<engine::MeshFilter>()->model = models::kAsphalt;
    // The strip is placed by the middle of its stretch. At 0.02 thick and centred at 0.01 it lies
    // on the ground with its top just above it, so the two surfaces do not flicker through each
    // other.
    strip.transform().setPositionAndRotation((a + b) * 0.5f + Vec3(0, 0.01f, 0),
                                             engine::fromEuler(0, yaw, 0));
    // Arrows painted down the middle, scrolling the way to go.
    engine::GameObject& arrows =
        meshProp(world, fmt::format("Arrows {}", i), &strip,
                 engine::Mesh::box({0.6f, 0.02f, length}, "Arrows"), engine::Color::white);
    // Raises the arrows by 0.01 over the road, so their top shows at 0.03. They are a child of the
    // strip and take its direction from it.
    arrows.transform().setLocalPosition({0, 0.01f, 0});
    arrows.addComponent<::missions::ArrowOffSet>().scrollSpeed = 0.5f;
  }
  // A windmill and a turning billboard by the start.
  engine::GameObject& mill = box(world, "Windmill", root, {0.3f, 6, 0.3f}, kSteel);
  mill.transform().setPosition({-9, 3, 8});
  engine::GameObject& blades = box(world, "Blades", mill, {5, 0.4f, 0.1f}, engine::Color::white);
  blades.transform().setLocalPosition({0, 3, 0.3f});
  blades.addComponent<::missions::Rotate_OBJ>().Value = 1.5f;
  engine::GameObject& board =
      box(world, "Billboard", root, {4, 2.2f, 0.2f}, engine::Color{0.9f, 0.9f, 0.9f, 1});
  board.transform().setPosition({9, 3, 12});
  board.addComponent<::missions::SetTextureOffset>();
  engine::GameObject& drum = box(world, "Drum", root, {1, 1, 1}, kSteel);
  drum.transform().setPosition({8, 0.5f, 4});
  drum.addComponent<::missions::Rotate_OBJ_X>().Value = 0.8f;
}

void buildCoins(engine::World& world, engine::GameObject& root, const MissionsRoute& route,
                const TrackDef& track) {
  for (std::size_t i = 0; i < track.coins.size(); ++i) {
    // Coins hang 0.9 above the middle of the lane; the track data gives them no side.
    const LanePose at = lanePose(route, track.coins[i], 0, 0.9f);
    // Every other coin comes from a spawner, as the editor's tracks mix both.
    if (i % 2 == 1) {
      // Index 1, 3, 5 and so on place only a marker with the spawner component, which depends on
      // registerCoinTemplate having run. With four coins the names are "Coin 1", "Coin_Collect 2",
      // "Coin 3" and "Coin_Collect 4".
      placed(world, fmt::format("Coin_Collect {}", i + 1), root, at).addComponent<::missions::Coin_Collect>();
      continue;
    }
    engine::GameObject& coin =
        meshProp(world, fmt::format("Coin {}", i + 1), &root, engine::Mesh::box({0.8f, 0.8f, 0.15f}, "Coin"),
                 engine::Color{1, 0.85f, 0.1f, 1});
    coin.getComponent<engine::MeshFilter>()->model = models::kCoin;
    coin.transform().setPositionAndRotation(at.position, at.rotation);
    // The trigger's radius of 1.2 is three times half the coin's width, so the car need not pass
    // exactly through the coin to touch it.
    coin.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.2f, .isTrigger = true});
    coin.addComponent<::missions::Diamond_Collect>();
  }
}

}  // namespace

// The list is made on the first call and kept until the program ends, so the reference may be held
// and the tracks are not rebuilt with each scene.
const std::vector<TrackDef>& missionTracks() {
  static const std::vector<TrackDef> tracks = makeTracks();
  return tracks;
}

// Safe to call each time the scene is built: a world that already has the template keeps it. The
// maker captures nothing, so it does not depend on anything that ends with this call.
void registerCoinTemplate(engine::World& world) {
  if (world.hasTemplate(::missions::Coin_Collect::kCoinTemplate)) return;
  world.addTemplate(::missions::Coin_Collect::kCoinTemplate, [](engine::World& w) -> engine::GameObject& {
    engine::GameObject& coin =
        meshProp(w, ::missions::Coin_Collect::kCoinTemplate, nullptr,
                 engine::Mesh::box({0.8f, 0.8f, 0.15f}, "Coin"), engine::Color{1, 0.85f, 0.1f, 1});
    coin.getComponent<engine::MeshFilter>()->model = models::kCoin;
    // The layer is part of the template, so a spawned coin has it without the spawner setting it.
    coin.setLayer(core::layers::Pickup);
    coin.addComponent<engine::SphereCollider>(engine::SphereColliderDef{.radius = 1.2f, .isTrigger = true});
    coin.addComponent<::missions::Diamond_Collect>();
    return coin;
  });
}

// Builds one track and returns its root, which the world owns. Adding a new kind of objective or
// obstacle means a builder above and a branch here.
engine::GameObject& buildTrack(engine::World& world, const TrackDef& track) {
  engine::GameObject& root = world.createObject(fmt::format("Lvl_Track_{}", track.level));
  auto& route = root.addComponent<MissionsRoute>();
  // Must come before the lane and the objects placed on it, since their positions are worked out
  // from these points.
  route.points = track.route;
  buildGround(world, root, track);
  buildLane(world, root, route);
  // The three checks are independent, and in the present data exactly one of them holds for each
  // track. A track that filled in two would get both sets of objects.
  if (!track.chain.empty()) buildChain(world, root, route, track);
  if (!track.checkpoints.empty()) buildCheckpoints(world, root, route, track);
  if (track.finalGate && track.finalZone) buildFinalPoint(world, root, route, track);
  buildCoins(world, root, route, track);
  // Numbers the obstacles across all kinds, not per kind: track 4 gets "Hammer 1" to "Hammer 3"
  // and then "Barrier 4" and "Barrier 5". Inserting an obstacle renames the ones after it.
  int n = 0;
  for (const ObstacleDef& o : track.obstacles) {
    ++n;
    const LanePose at = lanePose(route, o.along, o.side);
    switch (o.kind) {
      case Kind::Hammer:
        buildHammer(world, root, at, n);
        break;
      case Kind::Pole:
        buildPole(world, root, at, n);
        break;
      case Kind::Slider:
        buildSlider(world, root, at, o.side, n);
        break;
      case Kind::Balls:
        buildBalls(world, root, route, o.along, n);
        break;
      case Kind::Breakable:
        buildBreakable(world, root, at, n);
        break;
      case Kind::Barrier:
        buildBarrier(world, root, at, n);
        break;
    }
  }
  // Switched off last, with everything already inside, so the whole track appears or disappears
  // through its root.
  root.setActive(false);
  return root;
}

}  // namespace scenes::missions

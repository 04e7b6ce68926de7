/*
 * Furnishes a track with the things on and beside its road, working in distances along the centre
 * line. One helper reads the line's shape for sharp bends, whose curvature becomes the target
 * speed of a brake zone; another finds the flat stretches that carry nitro triggers, pick-ups and
 * bumps. The rest sits at fixed fractions of the lap or fixed distances from the start line, so it
 * moves with the track's length but not its bends. Props start as coloured boxes from meshProp and
 * are then placed and given the component that drives them.
 */
#include "scenes/career/track_content.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "car_race/race_control/game_manager_play_area.hpp"
#include "car_race/track/all_animal_manager.hpp"
#include "car_race/track/animal_manager.hpp"
#include "car_race/track/bottom_collider.hpp"
#include "car_race/track/bumper.hpp"
#include "car_race/track/character_animation.hpp"
#include "car_race/track/crowd_animation_manager.hpp"
#include "car_race/track/disable_if_far_away.hpp"
#include "car_race/track/elimination_manager.hpp"
#include "car_race/track/girl_manager.hpp"
#include "car_race/track/item_activator.hpp"
#include "car_race/track/poll_detection.hpp"
#include "car_race/track/tree_view_look.hpp"
#include "car_race/track/weapon_collect_on_track.hpp"
#include "core/layers.hpp"
#include "engine/animation/animation.hpp"
#include "engine/animation/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_filter.hpp"
#include "engine/world.hpp"
#include "kits/racing/brake_zone.hpp"
#include "kits/racing/racing_tags.hpp"
#include "scenes/common/model_names.hpp"
#include "scenes/common/scene_kit.hpp"
#include "scenes/space/race_track.hpp"

namespace scenes::career {

namespace {

using engine::Vec3;
using space::CentreLine;

// Sideways grip the opponents can count on in a bend (m/s^2) and the speeds a brake zone asks for.
constexpr float kBendGrip = 9;
// Reached at a radius of about 21 m; a tighter bend still asks for 50 km/h.
constexpr float kSlowestZone = 50;
// Reached at a radius of about 168 m. Brake zones stay below it: they are made only for radii up
// to 110 m, which give at most about 113 km/h.
constexpr float kFastestZone = 140;
// A bend sharper than this (1 / radius) gets a brake zone reaching this far before its apex.
constexpr float kBrakeBend = 1.0f / 110;
// Twice this length is also the distance within which sharpBends merges two apexes, so
// neighbouring entries in its list are at least 90 m apart and their zones do not overlap.
constexpr float kBrakeZoneLength = 45;
constexpr float kCullDistance = 150;
constexpr int kTrees = 24;
constexpr int kPoles = 6;

// The box is 6 m high and `depth` metres long along the track. The caller gives the returned
// object its meaning by adding a component or a tag.
engine::GameObject& trigger(engine::World& world, std::string name, engine::GameObject& parent,
                            const CentreLine& line, float along, const space::TrackDimensions& dims,
                            float depth) {
  return space::lineTrigger(world, std::move(name), parent, line, along, dims, {.height = 6, .depth = depth});
}

// The sharpest stretch of each bend: (apex distance, curvature), bends at least a zone apart.
std::vector<std::pair<float, float>> sharpBends(const CentreLine& line) {
  // Walks the samples in order from the start line, so the list comes out sorted by distance and
  // only its last entry can still change.
  std::vector<std::pair<float, float>> bends;
  const float step = line.spacing();
  for (std::size_t i = 0; i < line.size(); ++i) {
    const float k = line.curvature(i);
    if (k < kBrakeBend) continue;
    const float along = static_cast<float>(i) * step;
    // Within 90 m of the last apex a sample belongs to the same bend and replaces the entry only
    // if it is sharper. With curvatures 0.01 at 200 m, 0.02 at 230 m and 0.015 at 260 m, the one
    // entry left is 230 m with 0.02. A bend that stays sharp for longer than that gets a further
    // entry.
    if (!bends.empty() && along - bends.back().first < kBrakeZoneLength * 2) {
      if (k > bends.back().second) bends.back() = {along, k};
      continue;
    }
    bends.emplace_back(along, k);
  }
  return bends;
}

// Distances of the straightest stretches, `count` of them spread round the loop.
std::vector<float> straights(const CentreLine& line, int count) {
  std::vector<float> out;
  // The loop is cut into equal parts and each gives one distance, which keeps the results spread
  // out even if the flattest stretches all lie together. `count` must be above zero.
  const float part = line.length() / static_cast<float>(count);
  for (int p = 0; p < count; ++p) {
    // The middle of the part stands as the answer when the part is 40 m or shorter and the search
    // below has nothing to try.
    float best = part * static_cast<float>(p) + part / 2, flattest = 1e9f;
    // Tries a point every 10 m, keeping 20 m from both ends of the part. On a 1200 m loop in three
    // parts, the second part covers 400 to 800 m and is tried from 420 to 770 m.
    for (float d = part * static_cast<float>(p) + 20; d < part * static_cast<float>(p + 1) - 20; d += 10) {
      // Judges a point by the worst curvature from 20 m before it to 40 m after it, so a short
      // flat spot between bends does not win. On a tie the earlier point stays.
      const float k = line.maxCurvature(d - 20, d + 40);
      if (k < flattest) flattest = k, best = d;
    }
    out.push_back(best);
  }
  return out;
}

}  // namespace

// Solves grip = speed² × curvature for the speed and turns m/s into km/h. A 50 m radius (0.02)
// gives sqrt(9 / 0.02) = 21.2 m/s, about 76 km/h. Zero or negative curvature counts as straight
// and returns the top speed before the division.
float bendSpeedKmh(float curvature) {
  if (curvature <= 0) return kFastestZone;
  return std::clamp(std::sqrt(kBendGrip / curvature) * 3.6f, kSlowestZone, kFastestZone);
}

void buildTrackContent(engine::World& world, const CentreLine& line, const space::TrackDimensions& dims,
                       car_race::GameManagerPlayArea& game) {
  engine::GameObject& root = world.createObject("TrackContent");
  const float length = line.length();

  engine::GameObject& activator = world.createObject("Activator");
  activator.addComponent<car_race::ItemActivator>().distanceFromPlayer = static_cast<int>(kCullDistance);
  // The game manager gets its reference here, so this function has to run before anything that
  // uses game.Activator.
  game.Activator = engine::Ref<engine::GameObject>(&activator);

  int zones = 0;
  for (const auto& [apex, curvature] : sharpBends(line)) {
    // Centred half a length before the apex, so the zone ends at the apex: for one at 300 m it
    // covers 255 to 300 m.
    engine::GameObject& zone = trigger(world, fmt::format("BrakeZone {}", ++zones), root, line,
                                       apex - kBrakeZoneLength / 2, dims, kBrakeZoneLength);
    zone.addComponent<kits::racing::BrakeZone>().targetSpeed = bendSpeedKmh(curvature);
  }

  // Three stretches, each with a trigger, a pick-up 30 m on and a bump 60 m on, all measured from
  // the same distance.
  const std::vector<float> flat = straights(line, 3);
  for (std::size_t i = 0; i < flat.size(); ++i) {
    trigger(world, fmt::format("NitroTrigger {}", i + 1), root, line, flat[i], dims, 4)
        .setTag(std::string(kits::racing::tags::NitroTrigger));
    // A pick-up a little further on, off the racing line.
    engine::GameObject& pickup =
        meshProp(world, fmt::format("NitroPickup {}", i + 1), &root,
                 engine::Mesh::box({1.2f, 1.2f, 1.2f}, "Nitro Bottle"), engine::Color{0.2f, 0.6f, 1, 1});
    // The dereference relies on meshProp having added the MeshFilter. The model name changes only
    // what is drawn; the collider below has its own size.
    pickup.getComponent<engine::MeshFilter>()->model = models::kNitroCharge;
    pickup.setLayer(core::layers::Pickup);
    // The side alternates, 5 m off the centre line, so successive pick-ups are not all on the same
    // side.
    pickup.transform().setPositionAndRotation(
        space::trackPoint(line, flat[i] + 30, i % 2 == 0 ? -5.0f : 5.0f, 1),
        space::trackRotation(line, flat[i] + 30));
    pickup.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {2, 2, 2}, .isTrigger = true});
    pickup.addComponent<car_race::Weapon_Collect_OnTrack>();
    // A bump on the straight after it.
    engine::GameObject& bump =
        meshProp(world, fmt::format("Bumper {}", i + 1), &root, engine::Mesh::box({8, 0.2f, 8}, "Bump"),
                 engine::Color{0.5f, 0.45f, 0.4f, 1});
    bump.getComponent<engine::MeshFilter>()->model = models::kSpeedBump;
    bump.setLayer(core::layers::Pickup);
    bump.transform().setPositionAndRotation(space::trackPoint(line, flat[i] + 60, 0, 0),
                                            space::trackRotation(line, flat[i] + 60));
    bump.addComponent<car_race::Bumper>();
  }

  // Poles at the edge of the road, kinematic until a car hits one.
  for (int p = 0; p < kPoles; ++p) {
    // The 0.3 shifts the poles off the start line: on a 1200 m lap they stand at 60, 260, 460,
    // 660, 860 and 1060 m, on alternating sides.
    const float along = length * (static_cast<float>(p) + 0.3f) / kPoles;
    const float side = p % 2 == 0 ? 1.0f : -1.0f;
    engine::GameObject& pole =
        meshProp(world, fmt::format("Pole {}", p + 1), &root, engine::Mesh::box({0.3f, 4, 0.3f}, "Pole"),
                 engine::Color{0.9f, 0.9f, 0.9f, 1});
    pole.getComponent<engine::MeshFilter>()->model = models::kPole;
    // Height 2 is half the pole's 4 m, which puts its foot on the road; 0.4 m keeps it just inside
    // the road's edge.
    pole.transform().setPositionAndRotation(space::trackPoint(line, along, side * (dims.halfWidth - 0.4f), 2),
                                            space::trackRotation(line, along));
    pole.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.mass = 60, .isKinematic = true});
    pole.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {0.3f, 4, 0.3f}});
    pole.addComponent<car_race::PollDetection>();
  }

  // Trees beyond the walls, culled by distance and turned to the player.
  for (int t = 0; t < kTrees; ++t) {
    // Evenly spaced from the start line on, every 50 m on a 1200 m lap, on alternating sides.
    const float along = length * static_cast<float>(t) / kTrees;
    const float side = t % 2 == 0 ? 1.0f : -1.0f;
    engine::GameObject& tree =
        meshProp(world, fmt::format("Tree {}", t + 1), &root, engine::Mesh::box({3, 7, 0.2f}, "Tree Card"),
                 engine::Color{0.2f, 0.55f, 0.2f, 1});
    tree.getComponent<engine::MeshFilter>()->model = models::kTree;
    // Only the position is set, because TreeViewLook does the turning. 3.5 is half the card's
    // height.
    tree.transform().setPosition(
        space::trackPoint(line, along, side * (dims.halfWidth + dims.wallThickness + dims.apron + 4), 3.5f));
    tree.addComponent<car_race::DisableIfFarAway>();
    tree.addComponent<car_race::TreeViewLook>();
  }

  // The fall catcher: a wide trigger well under the lowest point of the track.
  float lowest = 0;
  // The search starts from 0, so a track wholly above zero still gets its catcher at -12. With a
  // lowest point of -8 the catcher's centre lies at -20.
  for (const Vec3& p : line.points()) lowest = std::min(lowest, p.y);
  engine::GameObject& catcher = world.createObject("bottomCollider", &root);
  catcher.setLayer(core::layers::Pickup);
  catcher.transform().setPosition({0, lowest - 12, 0});
  // Centred on the world's origin, it reaches 3000 m each way in x and z, so the track has to lie
  // within that.
  catcher.addComponent<engine::BoxCollider>(
      engine::BoxColliderDef{.size = {6000, 2, 6000}, .isTrigger = true});
  catcher.addComponent<car_race::bottomCollider>();

  // Half a lap from the start line.
  trigger(world, "EliminationGate", root, line, length * 0.5f, dims, 4)
      .addComponent<car_race::EliminationManager>();

  // Crocodiles by the road that start running when the player passes the "croc" trigger.
  auto& animals = world.createObject("AllAnimalManager").addComponent<car_race::AllAnimalManager>();
  const float crocAt = length * 0.7f;
  trigger(world, "CrocTrigger", root, line, crocAt, dims, 4).setTag(car_race::AllAnimalManager::kCrocTag);
  // Just beyond the wall; the crocodiles, spectators, characters and flag girl are all placed from
  // this offset.
  const float outside = dims.halfWidth + dims.wallThickness + 1.5f;
  for (int c = 0; c < 2; ++c) {
    // The two wait 40 m and 52 m past the trigger, so the player sets them off before reaching
    // them.
    const float along = crocAt + 40 + 12 * static_cast<float>(c);
    engine::GameObject& croc =
        meshProp(world, fmt::format("Crocodile {}", c + 1), &root,
                 engine::Mesh::box({0.8f, 0.5f, 3}, "Crocodile"), engine::Color{0.25f, 0.4f, 0.15f, 1});
    croc.getComponent<engine::MeshFilter>()->model = models::kCrocodile;
    croc.transform().setPositionAndRotation(space::trackPoint(line, along, outside, 0.25f),
                                            space::trackRotation(line, along));
    croc.addComponent<engine::Animator>().controller = "Crocodile";
    // The den is an empty object that serves only as the crocodile's target, 10 m further along
    // and 25 m further from the road.
    engine::GameObject& den = world.createObject(fmt::format("Crocodile {} Den", c + 1), &root);
    den.transform().setPosition(space::trackPoint(line, along + 10, outside + 25, 0.25f));
    auto& animal = croc.addComponent<car_race::AnimalManager>();
    animal.target = engine::Ref<engine::GameObject>(&den);
    // The manager has to be given each crocodile; one left out of this list is not known to it.
    animals.crocs.emplace_back(&animal);
  }

  // Spectators past the start line, each on one of the seven idle animations.
  for (int p = 0; p < 7; ++p) {
    // They stand 3 m apart from 50 to 68 m, on the negative side of the line.
    const float along = 50 + 3 * static_cast<float>(p);
    engine::GameObject& fan = meshProp(world, fmt::format("Spectator {}", p + 1), &root,
                                       engine::Mesh::box({0.5f, 1.7f, 0.4f}, "Spectator"),
                                       engine::Color{0.3f + 0.1f * static_cast<float>(p), 0.3f, 0.6f, 1});
    fan.getComponent<engine::MeshFilter>()->model = models::kSpectator;
    fan.transform().setPosition(space::trackPoint(line, along, -(outside + 2), 0.85f));
    auto& crowd = fan.addComponent<car_race::CrowdAnimationManager>();
    crowd.anim = engine::Ref<engine::Animator>(&fan.addComponent<engine::Animator>());
    // The loop index becomes the animation, so the loop's count has to match the values of
    // CrowdAnim.
    crowd.myanim = static_cast<car_race::CrowdAnim>(p);
  }

  // Characters across the road from them: one seated, one standing, two walking to and fro along
  // the start straight; and the flag girl by the start line.
  struct Pose {
    const char* name;
    float along;
    bool seated, idle, walking;
  };
  // Exactly one flag is true in each row.
  constexpr Pose kCharacters[] = {{"Seated Fan", 55, true, false, false},
                                  {"Standing Fan", 62, false, true, false},
                                  {"Walker 1", 40, false, false, true},
                                  {"Walker 2", 75, false, false, true}};
  for (const Pose& pose : kCharacters) {
    engine::GameObject& figure =
        meshProp(world, pose.name, &root, engine::Mesh::box({0.5f, 1.7f, 0.4f}, "Character"),
                 engine::Color{0.7f, 0.5f, 0.35f, 1});
    figure.transform().setPositionAndRotation(space::trackPoint(line, pose.along, outside + 2.5f, 0.85f),
                                              space::trackRotation(line, pose.along));
    auto& clips = figure.addComponent<engine::Animation>();
    // Every figure carries all three clips, whichever pose its flags choose, so changing a row's
    // pose needs no change here.
    clips.addClip({std::string(car_race::Character_Animation::kSittingClip), 2, true});
    clips.addClip({std::string(car_race::Character_Animation::kIdleClip), 2, true});
    clips.addClip({std::string(car_race::Character_Animation::kWalkClip), 1, true});
    auto& character = figure.addComponent<car_race::Character_Animation>();
    character.Setting = pose.seated;
    character.Idle = pose.idle;
    character.Walk = pose.walking;
  }
  engine::GameObject& girl =
      meshProp(world, "FlagGirl", &root, engine::Mesh::box({0.5f, 1.7f, 0.4f}, "Character"),
               engine::Color{0.9f, 0.3f, 0.5f, 1});
  girl.transform().setPositionAndRotation(space::trackPoint(line, 8, -(outside + 1.5f), 0.85f),
                                          space::trackRotation(line, 8));
  // The clip is added before GirlManager gets its reference to this Animation.
  auto& wave = girl.addComponent<engine::Animation>();
  wave.addClip({"wave", 1.5f, true});
  girl.addComponent<car_race::GirlManager>().anim = engine::Ref<engine::Animation>(&wave);
}

}  // namespace scenes::career

/*
 * Builds a complete race scene in code and gives tests the means to drive it and to look back at
 * what happened. Constructing a Race registers the scene builder and the car template, then loads
 * the scene, which sets the manager and recorder pointers. A test then usually gives the racers
 * speeds with pace, gets past the countdown with startRacing and steps on with runUntil. Meanwhile
 * the Recorder, subscribed to the manager, turns its callbacks into text lines that can be
 * searched.
 */
#pragma once
// A small race for the kit's tests: a 200 m square loop with eight path nodes (the last on the
// finish line at the origin), a finish trigger, grid slots on the first side, and racers that are
// carried round by a path follower at a speed the test picks (metres per second).

#include <fmt/format.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/world.hpp"
#include "kits/racing/checkpoint.hpp"
#include "kits/racing/race_listener.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racer_statistics.hpp"
#include "kits/racing/rank_manager.hpp"
#include "kits/widgets/path_follower.hpp"

namespace racing_test {

using engine::Vec3;
namespace kit = kits::racing;

/// Records what the race manager tells its listeners, as "kind:detail" lines.
class Recorder : public engine::Component, public kit::RaceListener {
 public:
  std::vector<std::string> lines;
  std::vector<double> countdownAt;  // game time of each countdown step
  void onCreate() override {
    // Subscribes at creation, so the manager has to exist by then; if there is none, the recorder
    // simply stays empty.
    if (auto* raceManager = world().instance<kit::RaceManager>()) raceManager->addListener(*this);
  }
  void raceStateChanged(kit::RaceState s) override {
    lines.push_back("state:" + std::string(kit::raceStateName(s)));
  }
  void countdownStep(const std::string& v) override {
    lines.push_back("count:" + v);
    countdownAt.push_back(world().time().timePrecise());
  }
  void countdownCleared() override { lines.push_back("count:cleared"); }
  void racersSpawned() override { lines.push_back("spawned"); }
  void playerFinishLine() override { lines.push_back("finish"); }
  void failRace(const std::string& title, const std::string&) override { lines.push_back("fail:" + title); }
  void raceEnded(const std::string& word) override { lines.push_back("ended:" + word); }
  void rewardText(const std::string& c, const std::string&, const std::string&) override {
    lines.push_back("reward:" + c);
  }
  void raceInfo(const std::string& t, float, const engine::Color&) override { lines.push_back("info:" + t); }
  void racePaused(bool p) override { lines.push_back(p ? "paused" : "resumed"); }
  // Matches whole lines only: "count:cleared" is found, the bare prefix "count:" is not.
  bool saw(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

// Corners of a square with sides of 50, first along +z; the closing side runs from the last corner
// back to the first. The height of 0.5 is half a racer's box, so the boxes ride with their
// undersides at y = 0.
inline const std::vector<Vec3>& loop() {
  static const std::vector<Vec3> corners = {{0, 0.5f, 0}, {0, 0.5f, 50}, {50, 0.5f, 50}, {50, 0.5f, 0}};
  return corners;
}

struct RaceSetup {
  kit::RaceType type = kit::RaceType::Circuit;
  int laps = 2;
  int opponents = 2;
  int checkpoints = 0;
};

struct Race {
  engine::World world;
  kit::RaceManager* manager = nullptr;
  Recorder* recorder = nullptr;

  explicit Race(const RaceSetup& setup = {}) {
    // The builder keeps a pointer to this Race, so the object must stay where it is while the
    // world can load the scene. The setup is captured by value because the argument may be a
    // temporary. Loading the scene again would run build again and point manager and recorder at
    // the new objects.
    world.sceneRegistry().add("TestTrack", [this, setup](engine::World& w) { build(w, setup); });
    world.addTemplate("Racer", [](engine::World& w) -> engine::GameObject& {
      engine::GameObject& car = w.createObject("Racer");
      // Kinematic, so that the follower alone moves the car and neither gravity nor collisions
      // push it off the loop.
      car.addComponent<engine::Rigidbody>(engine::RigidbodyDef{.isKinematic = true});
      car.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {1.8f, 1, 4}});
      auto& follower = car.addComponent<kits::widgets::PathFollower>();
      follower.points = loop();
      // The follower starts parked, so a car does not leave its grid slot by itself.
      follower.playing = false;
      follower.acceleration = 0;
      return car;
    });
    // Comes last because the scene names its cars by the template registered above.
    world.loadSceneNow("TestTrack");
  }

  void build(engine::World& w, const RaceSetup& setup) {
    engine::GameObject& root = w.createObject("RaceManager");
    manager = &root.addComponent<kit::RaceManager>();
    root.addComponent<kit::RankManager>();
    manager->raceType = setup.type;
    manager->totalLaps = setup.laps;
    manager->opponentCount = setup.opponents;
    manager->autoStartDelay = 0;
    manager->playerName = "Tester";
    manager->playerCar = {"Racer"};
    manager->opponentCars = {{"Racer"}};
    manager->checkpointCount = setup.checkpoints;
    const kits::widgets::ClosedPath path(loop());
    for (int i = 0; i < 8; ++i) {
      engine::GameObject& node = w.createObject(fmt::format("Node {}", i));
      // Nodes lie 25 apart, starting one step past the line: node 0 is at z = 25, node 1 on the
      // corner at z = 50, and node 7, at distance 200, wraps round to the origin. Taking off 0.5
      // puts them at ground height.
      node.transform().setPosition(path.pointAt(25.0f * static_cast<float>(i + 1)) - Vec3(0, 0.5f, 0));
      manager->pathNodes.emplace_back(&node);
    }
    for (int i = 0; i < 6; ++i) {
      engine::GameObject& slot = w.createObject(fmt::format("Grid {}", i));
      // Slots run from z = 4 to z = 14 in steps of 2, enough for the player and five opponents.
      slot.transform().setPosition({0, 0.5f, 4.0f + 2.0f * static_cast<float>(i)});
      manager->spawnPoints.emplace_back(&slot);
    }
    engine::GameObject& finish = w.createObject("FinishLine");
    finish.setTag("FinishLine");
    finish.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {6, 6, 6}, .isTrigger = true});
    engine::GameObject& trap = w.createObject("SpeedTrap");
    // Middle of the second side, 75 along the loop from the line.
    trap.transform().setPosition({25, 0.5f, 50});
    trap.addComponent<engine::BoxCollider>(engine::BoxColliderDef{.size = {6, 6, 6}, .isTrigger = true});
    trap.addComponent<kit::SpeedTrap>();
    // Created after the manager, which it looks up as soon as it is added.
    recorder = &w.createObject("Recorder").addComponent<Recorder>();
  }

  /// The racers in spawning order: the player first.
  std::vector<kit::RacerStatistics*> racers() const {
    // The pointers are borrowed from the scene's objects, so fetch them again after a reload.
    std::vector<kit::RacerStatistics*> out;
    for (const auto& r : world.instance<kit::RankManager>()->racers) out.push_back(r.get());
    return out;
  }
  /// Puts each racer at a start distance and speed along the loop (player first).
  void pace(const std::vector<float>& speeds) {
    const auto all = racers();
    // Stops at the shorter list: with three racers and two speeds, the third keeps the speed it
    // had.
    for (std::size_t i = 0; i < all.size() && i < speeds.size(); ++i) {
      auto* f = all[i]->gameObject().getComponent<kits::widgets::PathFollower>();
      f->speed = speeds[i];
    }
  }
  // Dereferences the manager's pointer, so the player has to be spawned already.
  kit::RacerStatistics& player() const { return *manager->playerStatistics(); }
  /// Runs the countdown out: the race is racing afterwards.
  void startRacing() {
    // The cap of 400 frames, a little under seven seconds at 60 a second, keeps a stuck countdown
    // from hanging the test.
    for (int i = 0; i < 400 && manager->raceState != kit::RaceState::Racing; ++i) world.runFrame();
  }
  void runUntil(const std::function<bool()>& done, float seconds) {
    // Asks done before each frame, so a condition that already holds runs none. Seconds count as
    // 60 frames, with fractions dropped: 2 gives at most 120.
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) world.runFrame();
  }
};

}  // namespace racing_test

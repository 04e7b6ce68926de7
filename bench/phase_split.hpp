#pragma once
// Splits a benchmarked race's wall time into physics (Bullet's steps, bracketed by the first and
// last world systems) and game code (the hooks, bracketed by the first and last components of
// the world). A benchmark adds PhysicsOpen first and PhysicsClose last among the systems, and an
// object with HooksOpen before the scene and one with HooksClose after it; the totals are in
// world.global<Split>().

#include <chrono>

#include "engine/component.hpp"
#include "engine/world.hpp"

namespace bench {

using Clock = std::chrono::steady_clock;

struct Split {
  double physics = 0;
  double game = 0;
  Clock::time_point mark;
  void start() { mark = Clock::now(); }
  void stopInto(double& bucket) { bucket += std::chrono::duration<double>(Clock::now() - mark).count(); }
};

// Opens the physics bracket (the first system of the world).
struct PhysicsOpen : engine::WorldSystem {
  explicit PhysicsOpen(engine::World& w) : split(&w.global<Split>()) {}
  void physicsStep(float) override { split->start(); }
  void afterPhysicsStep() override { split->start(); }
  Split* split;
};
// Closes it (the last system).
struct PhysicsClose : engine::WorldSystem {
  explicit PhysicsClose(engine::World& w) : split(&w.global<Split>()) {}
  void physicsStep(float) override { split->stopInto(split->physics); }
  void afterPhysicsStep() override { split->stopInto(split->physics); }
  Split* split;
};

// The first component of the world: opens each hook phase. Its late-frame hook also closes the
// sequence phase, which runs between the frame and late-frame phases.
struct HooksOpen : engine::Component {
  Split* split = nullptr;
  void onCreate() override { split = &world().global<Split>(); }
  void onPhysicsStep() override { split->start(); }
  void onFrame() override { split->start(); }
  void onLateFrame() override {
    split->stopInto(split->game);
    split->start();
  }
};
// The last one: closes each hook phase; after its frame hook the sequence phase opens.
struct HooksClose : engine::Component {
  Split* split = nullptr;
  void onCreate() override { split = &world().global<Split>(); }
  void onPhysicsStep() override { split->stopInto(split->game); }
  void onFrame() override {
    split->stopInto(split->game);
    split->start();
  }
  void onLateFrame() override { split->stopInto(split->game); }
};

}  // namespace bench

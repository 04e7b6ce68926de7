// A whole hover race, headless: "Marcury", three laps, the player's ship on the demo autopilot
// and four AI ships, from the scene load until all five racers are on the scoreboard. Reports
// game seconds simulated per wall second and how each frame's time divides between physics
// (the Bullet step and its contact reports), game code (component hooks, sequences and
// repeating tasks) and the engine (the rest: frame phases, starts, destroys, prefs, input).
//
// The world's own FrameProfile of the races is printed after the run (stderr) and reported as
// one "phase_..." counter per frame phase (its share of the wall time).
//
// The physics / game / engine split comes from markers in the frame loop: a component created before the
// scene and one created after it bracket every component hook phase (hooks run in creation order), and a
// system created first and one created last bracket the physics systems (systems run in
// creation order too).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/phase_split.hpp"
#include "engine/frame_profile.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"
#include "scenes/space/demo_autopilot.hpp"
#include "scenes/space/scoreboard_rows.hpp"

namespace {

using bench::HooksClose;
using bench::HooksOpen;
using bench::PhysicsClose;
using bench::PhysicsOpen;
using bench::Split;
using Clock = bench::Clock;

void BM_HoverRaceThreeLaps(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, physics = 0, game = 0;
  std::int64_t frames = 0;
  engine::FrameProfile profile;
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<engine::World>();
    engine::World& world = *owned;
    world.system<PhysicsOpen>();
    scenes::registerAll(world);
    world.prefs().setString("SelectedShip", "Ship-1");
    world.prefs().setString("UserName", "Bench");
    world.prefs().setInt("Control", 0);
    engine::GameObject& open = world.createObject("Bench Hooks Open");
    open.addComponent<HooksOpen>();
    world.keepAcrossScenes(open);
    state.ResumeTiming();

    const auto begin = Clock::now();
    world.loadSceneNow("Marcury");
    world.system<PhysicsClose>();
    engine::GameObject& close = world.createObject("Bench Hooks Close");
    close.addComponent<HooksClose>();
    scenes::setAutopilot(world, true);
    const double start = world.time().timePrecise();
    int guard = 60 * 400;
    while (scenes::space::filledScoreboardRows(world) < 5 && guard-- > 0) {
      world.runFrame();
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    gameSeconds += world.time().timePrecise() - start;
    physics += world.global<Split>().physics;
    game += world.global<Split>().game;
    for (int i = 0; i < engine::kFramePhaseCount; ++i) {
      profile.seconds[static_cast<std::size_t>(i)] += world.profile().seconds[static_cast<std::size_t>(i)];
    }
    profile.frames += world.profile().frames;
    profile.physicsSteps += world.profile().physicsSteps;

    // The world's construction and teardown stay outside the timing.
    state.PauseTiming();
    owned.reset();
    state.ResumeTiming();
    if (guard <= 0) state.SkipWithError("the race did not finish");
  }
  state.counters["game_s_per_wall_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_race"] = gameSeconds / static_cast<double>(state.iterations());
  state.counters["frames_per_race"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["physics_share"] = physics / wallSeconds;
  state.counters["game_code_share"] = game / wallSeconds;
  state.counters["engine_share"] = 1 - (physics + game) / wallSeconds;
  for (int i = 0; i < engine::kFramePhaseCount; ++i) {
    std::string name = "phase_" + std::string(engine::framePhaseName(static_cast<engine::FramePhase>(i)));
    for (char& ch : name)
      if (ch == ' ') ch = '_';
    state.counters[name] = profile.seconds[static_cast<std::size_t>(i)] / wallSeconds;
  }
  std::fputs(engine::formatFrameProfile(profile).c_str(), stderr);
}
BENCHMARK(BM_HoverRaceThreeLaps)->Unit(benchmark::kMillisecond)->Iterations(5);

// The scene build alone: track meshes, colliders, ships, props and interface.
void BM_BuildRaceScene(benchmark::State& state) {
  engine::World world;
  scenes::registerAll(world);
  world.prefs().setString("SelectedShip", "Ship-1");
  for (auto _ : state) {
    world.loadSceneNow(state.range(0) == 0 ? "Marcury" : "Jupiter1");
    benchmark::DoNotOptimize(world.objects().size());
  }
}
BENCHMARK(BM_BuildRaceScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

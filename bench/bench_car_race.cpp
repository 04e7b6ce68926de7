// A whole career race, headless: "Level1" from the career's first-run record, the player's car on
// the career autopilot against five opponents, from the scene load until the race interface has
// recorded the result. Reports game seconds simulated per wall second and how each frame's time
// divides between physics (the Bullet step and its contact reports), game code (component hooks,
// sequences and repeating tasks) and the engine (the rest: frame phases, starts, destroys, prefs,
// input).
//
// The split comes from markers in the frame loop: a component created before the scene and one
// created after it bracket every component hook phase (hooks run in creation order), and a system
// created first and one created last bracket the physics systems (systems run in creation order).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "bench/phase_split.hpp"
#include "car_race/race_control/race_keys.hpp"
#include "car_race/ui/race_ui.hpp"
#include "career/save/career_defaults.hpp"
#include "career/save/career_save.hpp"
#include "career/save/coin_cipher.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "kits/racing/racing_keys.hpp"
#include "scenes/autopilot.hpp"
#include "scenes/scenes.hpp"

namespace {

using bench::HooksClose;
using bench::HooksOpen;
using bench::PhysicsClose;
using bench::PhysicsOpen;
using bench::Split;
using Clock = bench::Clock;

void writeFirstRunRecord(engine::World& world) {
  career::prepareCoinKey(world.settings());
  career::GameData data =
      career::defaultGameData(career::Color{1, 1, 1, 1}, career::coinKey(world.settings()));
  // A race on no record would measure the fallback path instead.
  if (!career::CareerSave(world.files(), career::SaveHolder::CarGameManager).SaveJsonData(data)) std::abort();
  world.prefs().setString(kits::racing::keys::AutoAcceleration, kits::racing::keys::True);
  // A returning player: the first-race tip (which freezes the race until closed) was seen.
  world.prefs().setInt(car_race::keys::FirstTimePopUp, car_race::keys::kFirstTimePopUpSeen);
}

void BM_CareerRaceLevel1(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0, physics = 0, game = 0;
  std::int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto owned = std::make_unique<engine::World>();
    engine::World& world = *owned;
    world.system<PhysicsOpen>();
    scenes::registerAll(world);
    writeFirstRunRecord(world);
    engine::GameObject& open = world.createObject("Bench Hooks Open");
    open.addComponent<HooksOpen>();
    world.keepAcrossScenes(open);
    state.ResumeTiming();

    const auto begin = Clock::now();
    world.loadSceneNow("Level1");
    world.system<PhysicsClose>();
    world.createObject("Bench Hooks Close").addComponent<HooksClose>();
    scenes::setAutopilot(world, true);
    const double start = world.time().timePrecise();
    int guard = 60 * 200;
    while (!(world.instance<car_race::RaceUI>() && world.instance<car_race::RaceUI>()->raceIsComplete) &&
           guard-- > 0) {
      world.runFrame();
      ++frames;
    }
    wallSeconds += std::chrono::duration<double>(Clock::now() - begin).count();
    gameSeconds += world.time().timePrecise() - start;
    physics += world.global<Split>().physics;
    game += world.global<Split>().game;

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
}
BENCHMARK(BM_CareerRaceLevel1)->Unit(benchmark::kMillisecond)->Iterations(10);

// The scene build alone: track meshes, colliders, managers and interface.
void BM_BuildCareerLevel(benchmark::State& state) {
  engine::World world;
  scenes::registerAll(world);
  writeFirstRunRecord(world);
  for (auto _ : state) {
    world.loadSceneNow(state.range(0) == 0 ? "Level1" : "Level15");
    benchmark::DoNotOptimize(world.objects().size());
  }
}
BENCHMARK(BM_BuildCareerLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

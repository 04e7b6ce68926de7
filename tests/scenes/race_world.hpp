#pragma once
// A world with every scene registered and the keys the hangar writes before a race, for the
// race scene tests.
#include <memory>
#include <string>

#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "scenes/scenes.hpp"

namespace race_test {

inline std::unique_ptr<engine::World> raceWorld(const std::string& scene, const std::string& ship = "Ship-1",
                                                std::uint64_t seed = 1) {
  auto world = std::make_unique<engine::World>(engine::WorldOptions{.dataDir = {}, .seed = seed});
  scenes::registerAll(*world);
  world->prefs().setString("SelectedShip", ship);
  world->prefs().setString("UserName", "Nova");
  world->prefs().setInt("Control", 0);
  if (!scene.empty()) world->loadSceneNow(scene);
  return world;
}

/// Runs frames until `done` holds or `seconds` of frame time have passed; true when it held.
template <class F>
bool runUntil(engine::World& world, float seconds, F done) {
  const int frames = static_cast<int>(seconds / world.frameTime());
  for (int i = 0; i < frames; ++i) {
    if (done()) return true;
    world.runFrame();
  }
  return done();
}

}  // namespace race_test

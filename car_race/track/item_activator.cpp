/*
 * Shows or hides registered objects by their distance from the player. Objects arrive through
 * queue into addList; waitForPlayer moves the first batch over and opens the checks, and later
 * arrivals join at the end of a pass.
 */
#include "car_race/track/item_activator.hpp"

#include <algorithm>

#include "car_race/track/tree_view_look.hpp"
#include "core/shared_instance.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/skinned_mesh_renderer.hpp"
#include "engine/world.hpp"
#include "kits/racing/race_manager.hpp"
#include "kits/racing/racing_tags.hpp"

namespace car_race {

namespace {
constexpr float kCheckEvery = 1;

engine::Renderer* rendererOf(engine::GameObject& object) {
  if (auto* mesh = object.getComponent<engine::MeshRenderer>()) return mesh;
  return object.getComponent<engine::SkinnedMeshRenderer>();
}
}  // namespace

void ItemActivator::onCreate() { core::shareFirst(*this); }

void ItemActivator::onDestroy() { world().clearInstance(*this); }

void ItemActivator::onStart() {
  if (auto* race = world().instance<kits::racing::RaceManager>()) {
    race->addListener(*this);
    // The racers may have spawned before this listener was added, so the missed call is made up
    // here.
    if (race->player) racersSpawned();
  }
  invokeRepeating("Check", kCheckEvery, kCheckEvery, [this] {
    if (canCheck) check();
  });
}

void ItemActivator::racersSpawned() {
  // A second run of waitForPlayer would clear activatorItems and lose the objects already
  // registered.
  if (canCheck) return;
  if (auto* race = world().instance<kits::racing::RaceManager>(); race && race->player) player = race->player;
  waitForPlayer();
}

void ItemActivator::waitForPlayer() {
  activatorItems.clear();
  std::swap(activatorItems, addList);
  canCheck = true;
}

void ItemActivator::queue(engine::GameObject& item) {
  addList.push_back({engine::Ref<engine::GameObject>(&item)});
}

void ItemActivator::check() {
  if (!player) return;
  const engine::Vec3 at = player->transform().position();
  const auto far = static_cast<float>(distanceFromPlayer);
  bool anyGone = false;
  for (ActivatorItem& entry : activatorItems) {
    if (!entry.item) {
      anyGone = true;
      continue;
    }
    engine::GameObject& object = *entry.item;
    // An item exactly at the limit counts as near.
    const bool near = engine::distance(object.transform().position(), at) <= far;
    if (engine::Renderer* renderer = rendererOf(object)) {
      if (renderer->enabled() != near) renderer->setEnabled(near);
    } else if (object.activeSelf() != near) {
      object.setActive(near);
    }
    // A hidden tree card does not turn itself, so it is turned in the pass that shows it.
    if (near)
      if (auto* tree = object.getComponent<TreeViewLook>()) tree->face(*player);
  }
  // Dead items are dropped after the walk.
  if (anyGone) std::erase_if(activatorItems, [](const ActivatorItem& entry) { return !entry.item; });
  // Appended after the loop because growing the list during the walk could invalidate its
  // iterators; a new item therefore gets its first distance test one pass later.
  activatorItems.insert(activatorItems.end(), addList.begin(), addList.end());
  addList.clear();
}

}  // namespace car_race

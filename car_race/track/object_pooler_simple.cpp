/*
 * Fills a pool with inactive copies at the start, lends the first inactive one and takes it back
 * by deactivating it.
 */
#include "car_race/track/object_pooler_simple.hpp"

#include "engine/game_object.hpp"

namespace car_race {

void ObjectPoolerSimple::onCreate() { world().setInstance(*this); }

void ObjectPoolerSimple::onStart() {
  for (int i = 0; i < pooledAmount; ++i) makeCopy();
}

engine::GameObject* ObjectPoolerSimple::makeCopy() {
  engine::GameObject* copy = world().instantiate(pooledObject);
  if (!copy) return nullptr;
  copy->setActive(false);
  pooledObjectsList.emplace_back(copy);
  return copy;
}

// The returned copy is still inactive and counts as free until the caller activates it, so
// activate it before asking for another.
engine::GameObject* ObjectPoolerSimple::GetPooledObject() {
  for (const auto& copy : pooledObjectsList)
    if (copy && !copy->activeSelf()) return copy.get();
  if (isPoolGrow && static_cast<int>(pooledObjectsList.size()) < maxGrowAmount) return makeCopy();
  return nullptr;
}

void ObjectPoolerSimple::DestroyPooledObject(engine::GameObject& object) { object.setActive(false); }

}  // namespace car_race

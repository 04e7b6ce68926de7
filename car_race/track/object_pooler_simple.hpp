#pragma once
// The race scene's pool of hit effects: `pooledAmount` inactive copies of `pooledObject` made at
// start and lent out again and again. A copy is free while inactive; when none is free the pool
// grows by one, only when `isPoolGrow` is set and it holds fewer than `maxGrowAmount`. It never
// destroys a copy. `instance` is the last pool created.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"

namespace car_race {

class ObjectPoolerSimple : public engine::Component {
 public:
  engine::Template pooledObject;
  int pooledAmount = 10;
  bool isPoolGrow = false;
  int maxGrowAmount = 20;
  std::vector<engine::Ref<engine::GameObject>> pooledObjectsList;

  /// The first free copy in list order, a new one when the pool may grow, else null.
  engine::GameObject* GetPooledObject();
  /// Makes the copy free again.
  void DestroyPooledObject(engine::GameObject& object);

  void onCreate() override;
  void onStart() override;

 private:
  engine::GameObject* makeCopy();
};

}  // namespace car_race

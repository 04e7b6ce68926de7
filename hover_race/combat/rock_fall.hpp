#pragma once
// A hazard: anything entering the trigger drops the rock, which is gone 8 s later.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class Rock_Fall : public engine::Component {
 public:
  /// The rock, holding a kinematic rigid body until it falls (scene).
  engine::Ref<engine::GameObject> Rock_Obj;

  void onTriggerEnter(engine::Collider& other) override;

  static constexpr float kRockLifeSeconds = 8;
};

}  // namespace hover_race

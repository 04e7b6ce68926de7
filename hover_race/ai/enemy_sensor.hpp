#pragma once
// The finish sensor of an AI ship: tells its pilot when it crosses the finish line.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace hover_race {

class EnemySensor : public engine::Component {
 public:
  /// The AI ship object that owns the sensor (scene).
  engine::Ref<engine::GameObject> rootObj;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace hover_race

#pragma once
// A breakable object: when the car ("Player") hits it, the broken version shows and the whole
// one's mesh and collider switch off.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class VisibleWhenTouch : public engine::Component {
 public:
  engine::Ref<engine::GameObject> destroyObj;

  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace missions

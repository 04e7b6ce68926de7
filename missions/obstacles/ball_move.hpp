#pragma once
// A ball that waits until touched: on any collision its own rigid body starts to fall and roll.

#include "engine/component.hpp"

namespace missions {

class Ball_Move : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& collision) override;
};

}  // namespace missions

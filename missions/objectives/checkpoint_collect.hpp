#pragma once
// A checkpoint (a trigger): the car's body ("CAR_BODY") takes it once; it is destroyed and the
// run's count rises.

#include "engine/component.hpp"

namespace missions {

class CheckPoint_Collect : public engine::Component {
 public:
  bool Onetime = true;

  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace missions

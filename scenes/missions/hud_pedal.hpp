#pragma once
// Scene glue for a held on-screen control: pressing calls the target's operation with true,
// releasing calls it with false (the car's gas, brake, steering buttons and hand brake).

#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace scenes::missions {

class HudPedal : public engine::Component {
 public:
  engine::Ref<engine::Component> target;
  std::string operation;

  void onPointerDown() override;
  void onPointerUp() override;
  void onDisable() override;

 private:
  bool down_ = false;
};

}  // namespace scenes::missions

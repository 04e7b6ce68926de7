#pragma once
// The taxi's two hint texts: the pick-up text while the passenger walks to the car, the drop
// text while it walks from the drop point; otherwise both stay as they are.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class PickupDrop_Info_TXT : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Pickup_TXT_Obj;
  engine::Ref<engine::GameObject> Drop_TXT_Obj;

  void onFrame() override;
};

}  // namespace missions

#pragma once
// Holds the level for a first-time tutorial panel: `Tutorial_Start` shows it (and holds the
// timer) only before this component has ever started, since its start writes
// "FirstTime_Inventory_Demo" = 100.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class FirstTime_Tutorial : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Tutorial_Obj;

  static constexpr int kDone = 100;

  void onStart() override;
  void registerOperations(engine::Operations& ops) override;

  void Tutorial_Start();
  void Complete_Tutorial();
  void BT_Sound();
};

}  // namespace missions

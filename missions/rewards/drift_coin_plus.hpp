#pragma once
// Drift coins: while the car reports a drift ("DRIFT_START" 1) one coin is counted every 0.2 s
// (the step running when the drift ends included); one second after the drift ends the whole
// count is paid into the balance and the level's coin counter, and the banner goes.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace missions {

/// The world's class-wide `DriftCoin_Value`: coins of the drift being counted.
float& driftCoinValue(engine::World& world);

class DriftCoin_Plus : public engine::Component {
 public:
  /// The drift banner.
  engine::Ref<engine::GameObject> Drift_Obj;
  engine::Ref<engine::Text> DriftCoin_TXT;
  engine::Ref<engine::Text> Coin_TXT;
  /// A drift is being counted.
  bool Starting = false;

  static constexpr float kStepSeconds = 0.2f;
  static constexpr float kPayDelay = 1;

  void onStart() override;
  void onFrame() override;

 private:
  engine::Sequence count();
  engine::Sequence payOut();
};

}  // namespace missions

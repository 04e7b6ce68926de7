#pragma once
// The pulsing reward and continue buttons: while pulsing the scale eases toward 1.2 for 0.4 s,
// then toward 1 for 0.4 s, with weight 0.05 a frame. `Scale_Ani_Stop` ends the pulse (the scale
// eases back to 1); switching the component off stops the scaling.

#include "engine/component.hpp"

namespace missions {

class Scale_Animation : public engine::Component {
 public:
  /// Set while no pulse runs.
  bool Start_Stop = false;
  bool Scaling = false;

  static constexpr float kHalfPeriod = 0.4f;
  static constexpr float kWeight = 0.05f;
  static constexpr float kPulseScale = 1.2f;

  void onStart() override;
  void onFrame() override;
  void onDisable() override;
  void registerOperations(engine::Operations& ops) override;

  void Scale_Ani_Start();
  void Scale_Ani_Stop();

 private:
  engine::Sequence pulse();
};

}  // namespace missions

#pragma once
// A pedal-like button: held down it eases to (1, 0.85, 1), released back to (1, 1, 1), with
// weight 0.05 a frame.

#include "engine/component.hpp"

namespace missions {

class Button_Press_Scale : public engine::Component {
 public:
  bool Scaling = false;

  static constexpr float kWeight = 0.05f;

  void onFrame() override;
  void onPointerDown() override { Press_Down(); }
  void onPointerUp() override { Press_UP(); }
  void registerOperations(engine::Operations& ops) override;

  void Press_Down() { Scaling = true; }
  void Press_UP() { Scaling = false; }
};

}  // namespace missions

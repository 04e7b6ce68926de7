#pragma once
// A coin on the track: it swings about its x axis (r seconds one way, r the other, r a fresh
// whole number from 2 to 4 each time) and pays one coin to the balance and to the level's
// counter when the car ("Player") enters it.

#include "engine/component.hpp"

namespace missions {

class Diamond_Collect : public engine::Component {
 public:
  /// Degrees turned per frame.
  float Value = 1;
  /// Direction of the swing.
  bool Rotate = false;

  void onStart() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  engine::Sequence swing();
  bool taken_ = false;
};

}  // namespace missions

#pragma once
// A coin spawner: when it starts it puts one coin from the template "Coin_1" at its own place,
// and it spins about its own x axis by minus `Value` degrees a frame.

#include "engine/component.hpp"

namespace missions {

class Coin_Collect : public engine::Component {
 public:
  static constexpr const char* kCoinTemplate = "Coin_1";

  float Value = 1;
  bool Rotate = false;

  void onStart() override;
  void onFrame() override;
};

}  // namespace missions

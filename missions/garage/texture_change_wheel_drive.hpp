#pragma once
// Marks one wheel of a car model as driven or free by the selected car's drive type
// ("CAR_n_WHEEL_TYPE": 0 or 1 all-wheel, 2 front-wheel, 3 rear-wheel), when created and every
// frame.

#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace missions {

class Texture_Change_WheelDrive : public engine::Component {
 public:
  // Which wheel this is.
  bool FL = false;
  bool FR = false;
  bool RL = false;
  bool RR = false;
  /// Element 0 the driven-wheel material, element 1 the free-wheel material.
  std::vector<engine::MaterialPtr> Car_Color;
  std::size_t POS = 0;

  void onCreate() override { apply(); }
  void onFrame() override { apply(); }

 private:
  void apply();
};

}  // namespace missions

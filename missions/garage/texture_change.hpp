#pragma once
// Puts the selected car's chosen colour, sticker or rim material into one slot of its own
// renderer when created. With no flag set it does nothing.

#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace missions {

class Texture_Change : public engine::Component {
 public:
  bool Color = false;
  bool Sticker = false;
  bool Wheel_Rim = false;
  /// Material of item v at element v - 1 (element 0 when none is chosen).
  std::vector<engine::MaterialPtr> Car_Color;
  /// Material slot on the renderer.
  std::size_t POS = 0;

  void onCreate() override;
};

}  // namespace missions

#pragma once
// Blinks one material slot of the object's renderer between two materials, 0.3 s each.

#include <cstddef>
#include <vector>

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace hangar {

class Texture_Open_Close : public engine::Component {
 public:
  static constexpr float kBlinkSeconds = 0.3f;
  std::size_t POS = 0;
  std::vector<engine::MaterialPtr> New_Matirial;

  void onStart() override;

 private:
  engine::Sequence Blink();
};

}  // namespace hangar

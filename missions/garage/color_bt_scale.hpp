#pragma once
// Highlights the selected customisation tab: every frame each tab's scale eases toward 1.1 when
// it is the garage's MODIFY_INDEX tab and toward 1 otherwise.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class Color_BT_Scale : public engine::Component {
 public:
  static constexpr float kSelectedScale = 1.1f;

  /// The three tab buttons, tab 1 first.
  std::vector<engine::Ref<engine::GameObject>> main_BT;
  /// Interpolation weight per frame.
  float Speed = 0.2f;

  void onFrame() override;
};

}  // namespace missions

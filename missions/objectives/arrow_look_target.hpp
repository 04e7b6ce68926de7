#pragma once
// The target arrow: turns every frame to look at the object tagged "LOOK_TAR", when there is one.

#include "engine/component.hpp"

namespace missions {

class Arrow_Look_Target : public engine::Component {
 public:
  static constexpr const char* kTargetTag = "LOOK_TAR";

  void onFrame() override;
};

}  // namespace missions

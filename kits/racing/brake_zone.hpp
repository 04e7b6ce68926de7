#pragma once
// A trigger before a sharp bend: AI drivers inside it hold their speed to `targetSpeed`.

#include "engine/component.hpp"

namespace kits::racing {

class BrakeZone : public engine::Component {
 public:
  /// Km/h.
  float targetSpeed = 50;
};

}  // namespace kits::racing

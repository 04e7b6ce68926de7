#pragma once
// A pulsing scale: the object's uniform scale swings between about 1.05 and 1.2, eased every
// frame toward 1 or 1.3 with weight `Speed`. Used on highlighted level numbers and reward
// buttons; removing the component leaves the scale where it is (callers reset it).

#include "engine/component.hpp"

namespace kits::widgets {

class Scalling : public engine::Component {
 public:
  /// Growing toward 1.3 (true) or shrinking toward 1 (false).
  bool Scaling = false;
  /// Weight of each frame's step toward the target (0..1).
  float Speed = 0.025f;

  void onFrame() override;
};

}  // namespace kits::widgets

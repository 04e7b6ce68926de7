#pragma once
// A checkpoint trigger across the track. Checkpoints count in lap order: a racer's pass counts
// only at the checkpoint it is due at, so driving back and forth over one adds nothing.

#include "engine/component.hpp"

namespace kits::racing {

class Checkpoint : public engine::Component {
 public:
  /// Position in lap order, from 0.
  int index = 0;
};

/// A speed trap: racers crossing it have their speed added to their speed record.
class SpeedTrap : public engine::Component {};

}  // namespace kits::racing

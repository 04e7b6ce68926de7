#pragma once
// A checkpoint run: shows the next checkpoint not yet taken and completes the level once all
// are taken. The counts are class-wide: `CheckPoint_Collect` adds to `CollectPoint`.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

struct CheckPointState {
  int CollectPoint = 0;
  int Total_CheckPoint = 0;
};
CheckPointState& checkPointState(engine::World& world);

class CheckPoint_Sequence : public engine::Component {
 public:
  /// The checkpoints in driving order.
  std::vector<engine::Ref<engine::GameObject>> CheckPOINT;

  void onStart() override;
  void onFrame() override;
};

}  // namespace missions

#pragma once
// One level button of the career menu's level list: its lock overlay, glow, background (with a
// shine effect) and level number.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace career {

class LevelsInfo : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lockBG;
  engine::Ref<engine::GameObject> glow;
  engine::Ref<engine::GameObject> mainBG;
  engine::Ref<engine::GameObject> lvlnum;
  /// The level index this button selects (0 to 14).
  int level = 0;

  void registerOperations(engine::Operations& ops) override;
  /// A tap: the menu's level list highlights and selects this level.
  void Tap();
};

}  // namespace career

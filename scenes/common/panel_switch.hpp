#pragma once
// Scene wiring for navigation buttons: one press shows some panels, hides
// others and switches components on or off (the paint canvas and painter on entering the paint
// screen). The menu's own operations do the rest; this only moves between panels.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace scenes {

class PanelSwitch : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> show;
  std::vector<engine::Ref<engine::GameObject>> hide;
  std::vector<engine::Ref<engine::Component>> enable;
  std::vector<engine::Ref<engine::Component>> disable;

  void Apply();
  void registerOperations(engine::Operations& ops) override;
};

}  // namespace scenes

#pragma once
// The career menu's panels as the back key walks them, and the landing on the level list after a
// race ("FinishRace" = 1).

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
}

namespace career {

class UiAnimation : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Home, LevelSelect, CarSelect, MofifyCar, upgrade, popup, setting, UICamera,
      main, LeveselectbackIn, LeveselectbackOut, carSelectionIn, carSelectionOut, touchPad,
      finalhomeBackModify, finalHomeLevelSelect, buyButtonModify;

  void onCreate() override;
  void registerOperations(engine::Operations& ops) override;
  void levelSelection(int level);
};

}  // namespace career

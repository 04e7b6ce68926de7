#pragma once
// The race's crystal and diamond counters.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace hover_race {

class AiManager : public engine::Component {
 public:
  engine::Ref<engine::Text> crystalText;
  engine::Ref<engine::Text> DiamondText;

  /// Both labels show the stored "PlayAreaCrystal" and "PlayAreaDiamond".
  void UpdateValues();

  void onCreate() override;
  void onStart() override;
};

}  // namespace hover_race

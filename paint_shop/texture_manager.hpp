#pragma once
// The paint shop's four texture buttons: their locks and highlights, the buy button with the
// price, the car figures of the selected level and the new-level notice. Works on the record of
// the car on show (TexMatManager.counter) in the career menu's copy of the save.

#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace paint_shop {

class TextureManager : public engine::Component {
 public:
  static constexpr std::string_view kShowNewLevelKey = "ShowNewLevel";

  std::vector<engine::Ref<engine::GameObject>> lockObj;  // four lock overlays
  std::vector<engine::Ref<engine::GameObject>> glow;     // four highlight frames
  engine::Ref<engine::GameObject> textBuy;               // buy button; child 1 shows the price
  engine::Ref<engine::GameObject> newLevelUnlockPref;    // new-level notice
  engine::Ref<engine::Text> levelText;                   // "LEVEL-" and the last level played
  /// The career menu's car detail panel: top speed, handling, nitro, and their bars.
  std::vector<engine::Ref<engine::Text>> carDetails;
  std::vector<engine::Ref<engine::Slider>> carSliders;

  int selectedTex = 0;  // texture button last pressed

  void onCreate() override;
  void registerOperations(engine::Operations& ops) override;

  /// Chooses texture v (0 to 3) for the car on show: a preview, bought or not.
  void TextureNumber(int v);
  void checkForBuyButton();
  void CheckActiveCar();
  void ShowUnlockedLevel();

  /// The price label of the buy button (its child 1), or null.
  engine::Text* priceLabel() const;
};

}  // namespace paint_shop

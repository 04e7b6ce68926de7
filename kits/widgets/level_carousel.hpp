#pragma once
// A carousel scroll view: a row of items with one in the centre, moved one step at a time by its
// left and right arrows. The centre item is always a valid index (0 to itemCount - 1).

#include "engine/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace kits::widgets {

class LevelCarousel : public engine::Component {
 public:
  int itemCount = 1;
  /// The item centred when the carousel starts (clamped into range).
  int startingItem = 0;
  /// Runs after an arrow was pressed (moved or not), then onCentreChanged when the centre moved.
  engine::UiEvent<> onArrow;
  engine::UiEvent<int> onCentreChanged;

  int centre() const { return centre_; }
  /// Centres item i (clamped); listeners run when it moves.
  void centreOn(int item);
  void Left();
  void Right();

  void onCreate() override;
  void registerOperations(engine::Operations& ops) override;

 private:
  int clampItem(int item) const;
  int centre_ = 0;
};

}  // namespace kits::widgets

#pragma once
// Shows the chosen partner figure ("SELECTED_PARTNER_INDEX") when created; the menu's partner
// buttons call `Show` again after a change.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class Selected_Parter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> All_Character;

  void onCreate() override { Show(); }
  void registerOperations(engine::Operations& ops) override;

  /// Hides every figure and shows the chosen one, unless that one is shown already.
  void Show();
};

}  // namespace missions

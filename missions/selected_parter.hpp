#pragma once
// Shows the chosen partner figure ("SELECTED_PARTNER_INDEX") when created.

#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace missions {

class Selected_Parter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> All_Character;

  void onCreate() override;
};

}  // namespace missions

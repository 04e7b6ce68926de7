#pragma once
// Shows the hangar's coin and diamond balances: each label reads its PrefStore balance every
// frame, so a purchase, a repair or a race's payout shows at once.

#include "engine/component.hpp"
#include "engine/object.hpp"

namespace engine {
class Text;
}

namespace hangar {

class BalanceLabels : public engine::Component {
 public:
  engine::Ref<engine::Text> coinsText;
  engine::Ref<engine::Text> diamondsText;

  void onFrame() override;
};

}  // namespace hangar

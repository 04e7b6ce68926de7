#pragma once
// Tells the player what the daily-reward pop-up gives: the day of the seven-day table and its
// coins while today's gift is to be claimed, and once it is claimed, that it was and what
// tomorrow's gift is. Kept up to date every frame the pop-up shows, so a claim (or a new day on
// the clock) shows at once.

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui/text.hpp"
#include "kits/widgets/daily_rewards.hpp"

namespace scenes::career {

class DailyRewardStatus : public engine::Component {
 public:
  engine::Ref<kits::widgets::DailyRewards> rewards;
  engine::Ref<engine::Text> status;

  void onEnable() override { refresh(); }
  void onFrame() override { refresh(); }
  void refresh();
};

}  // namespace scenes::career

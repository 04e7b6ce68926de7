/*
 * Rewrites the pop-up's status line from the rewards' current state on each refresh, and does
 * nothing while either reference is empty.
 */
#include "scenes/career/daily_reward_status.hpp"

#include <fmt/format.h>

namespace scenes::career {

void DailyRewardStatus::refresh() {
  if (!rewards || !status) return;
  // dayToClaim counts from 0, so 0 is shown as day 1.
  const int day = rewards->dayToClaim() + 1;
  const int days = static_cast<int>(kits::widgets::DailyRewards::kRewards.size());
  status->text = rewards->canClaim()
                     ? fmt::format("Day {} of {}: {} coins to claim", day, days, rewards->rewardToClaim())
                     : fmt::format("Claimed today.\nCome back tomorrow for day {}: {} coins", day,
                                   rewards->rewardToClaim());
}

}  // namespace scenes::career

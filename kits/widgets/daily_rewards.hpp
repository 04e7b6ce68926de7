#pragma once
// A daily-rewards panel: a seven-day table of coin gifts, one claim per calendar day. Claiming on
// the day after the last claim moves on to the next day of the table; missing a day starts the
// table over; after day 7 it starts over too. The claim hands the day's amount to `onClaim` (the
// career menu credits it).
//
// Days are counted in whole days of the clock `now` (seconds since 1970, UTC), the system clock
// unless a test or script sets another. The panel keeps its progress in PrefStore under
// `keyPrefix` + "Day" (next table day, 0 to 6) and `keyPrefix` + "LastClaim" (day number of the
// last claim, 0 before any).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/ui/ui_event.hpp"

namespace kits::widgets {

class DailyRewards : public engine::Component {
 public:
  static constexpr std::array<int, 7> kRewards = {500, 1000, 1500, 2000, 2500, 3000, 3500};

  std::string keyPrefix = "DailyReward";
  /// Seconds since 1970 (UTC).
  std::function<std::int64_t()> now;
  /// Runs with the claimed amount.
  engine::UiEvent<int> onClaim;

  /// Whether today's gift is still to be claimed.
  bool canClaim() const;
  /// The table day (0 to 6) that a claim today would give.
  int dayToClaim() const;
  int rewardToClaim() const { return kRewards[static_cast<std::size_t>(dayToClaim())]; }
  /// Claims today's gift; nothing (logged) when it was already claimed today.
  void Claim();

  void registerOperations(engine::Operations& ops) override;

  std::string dayKey() const { return keyPrefix + "Day"; }
  std::string lastClaimKey() const { return keyPrefix + "LastClaim"; }

 private:
  std::int64_t today() const;
};

}  // namespace kits::widgets

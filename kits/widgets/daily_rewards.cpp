#include "kits/widgets/daily_rewards.hpp"

#include <algorithm>
#include <chrono>

#include "engine/log.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"

namespace kits::widgets {

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
}

std::int64_t DailyRewards::today() const {
  const std::int64_t seconds = now ? now()
                                   : std::chrono::duration_cast<std::chrono::seconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count();
  // Day 0 is kept for "never claimed", so the count starts at 1.
  return std::max<std::int64_t>(seconds, 0) / kSecondsPerDay + 1;
}

bool DailyRewards::canClaim() const {
  const std::int64_t last = world().prefs().getInt(lastClaimKey());
  return today() > last;
}

int DailyRewards::dayToClaim() const {
  const std::int64_t last = world().prefs().getInt(lastClaimKey());
  const int day = std::clamp(world().prefs().getInt(dayKey()), 0, static_cast<int>(kRewards.size()) - 1);
  if (last == 0) return 0;
  const std::int64_t now = today();
  if (now <= last) return day;      // already claimed today: the same day shows as taken
  if (now == last + 1) return day;  // the next day in a row
  return 0;                         // a day was missed (or the clock went back): start over
}

void DailyRewards::Claim() {
  if (!canClaim()) {
    engine::log("Daily reward already claimed today");
    return;
  }
  const int day = dayToClaim();
  const int amount = kRewards[static_cast<std::size_t>(day)];
  auto& prefs = world().prefs();
  prefs.setInt(lastClaimKey(), static_cast<int>(today()));
  prefs.setInt(dayKey(), (day + 1) % static_cast<int>(kRewards.size()));
  onClaim.invoke(amount);
}

void DailyRewards::registerOperations(engine::Operations& ops) { ops.add("Claim", &DailyRewards::Claim); }

}  // namespace kits::widgets

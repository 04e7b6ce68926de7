/*
 * Each frame turns the stored lock seconds into a label and takes an empty label as the sign that
 * the offer is open, so text and caption switch together.
 */
#include "missions/free_coins/enable_time_lbl.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

std::string Enable_Time_Lbl::format(float seconds) {
  // Written as a negation so that NaN gives an empty label too.
  if (!(seconds > 0)) return {};
  // Whole seconds shown, so a fraction never reads as "60".
  const auto minutes = static_cast<long long>(std::floor(seconds / 60));
  // 59.9 reads 00:59.
  const auto rest = static_cast<long long>(std::floor(std::fmod(seconds, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

void Enable_Time_Lbl::onFrame() {
  const std::string left = format(world().prefs().getFloat(keys::FREECOIN_ENABLE_TIME));
  if (auto* text = gameObject().getComponent<engine::Text>()) text->text = left;
  if (Caption_Obj && Caption_Obj->activeSelf() == left.empty()) Caption_Obj->setActive(!left.empty());
}

}  // namespace missions

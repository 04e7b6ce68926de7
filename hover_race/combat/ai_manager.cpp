/*
 * Copies the stored crystal and diamond totals into two optional labels. Both start at "0"
 * whatever is stored; the totals appear only when UpdateValues is called, as RotateObj does after
 * a pickup.
 */
#include "hover_race/combat/ai_manager.hpp"

#include "core/shared_instance.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "hover_race/race_control/race_keys.hpp"

namespace hover_race {

void AiManager::onCreate() { core::shareFirst(*this); }

void AiManager::onStart() {
  if (crystalText) crystalText->text = "0";
  if (DiamondText) DiamondText->text = "0";
}

void AiManager::UpdateValues() {
  if (crystalText) crystalText->text = std::to_string(world().prefs().getInt(keys::PlayAreaCrystal));
  if (DiamondText) DiamondText->text = std::to_string(world().prefs().getInt(keys::PlayAreaDiamond));
}

}  // namespace hover_race

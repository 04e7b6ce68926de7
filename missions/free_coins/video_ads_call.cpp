/*
 * Ties a press, a watched video and a payout together through two stored flags: the press raises
 * the request, and handOut consumes the report and starts the lock that closes the buttons.
 * handOut and offerOpen need only the world, which lets the garage run the same steps.
 */
#include "missions/free_coins/video_ads_call.hpp"

#include "engine/animation/animation.hpp"
#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "missions/free_coins/counter.hpp"
#include "missions/missions_keys.hpp"
#include "missions/sound/sound_manager.hpp"

namespace missions {

void Video_ADS_Call::registerOperations(engine::Operations& ops) {
  ops.add("Video_To_FreeCoin", &Video_ADS_Call::Video_To_FreeCoin);
}

void Video_ADS_Call::Video_To_FreeCoin() {
  Sound_Manager::with(world(), &Sound_Manager::BT_CLICK_Sound);
  world().prefs().setFloat(keys::WATCH_VIDEO_CALL, 1);
}

bool Video_ADS_Call::offerOpen(engine::World& world) {
  return world.prefs().getFloat(keys::FREECOIN_ENABLE_TIME) <= 0;
}

void Video_ADS_Call::handOut(engine::World& world) {
  engine::PrefStore& prefs = world.prefs();
  if (prefs.getFloat(keys::VIDEO_COMPLETE_CHECK) != 1) return;
  // Cleared before the request is checked, so a report nobody asked for is dropped instead of
  // being paid at a later press.
  prefs.setFloat(keys::VIDEO_COMPLETE_CHECK, 0);
  if (prefs.getFloat(keys::WATCH_VIDEO_CALL) != 1) return;
  prefs.setFloat(keys::WATCH_VIDEO_CALL, 0);
  prefs.setInt(keys::CURRENT_GOLD, prefs.getInt(keys::CURRENT_GOLD) + kReward);
  if (engine::GameObject* sound = Sound_Manager::findObject(world))
    if (auto* counter = sound->getComponent<Counter>()) counter->FreeCoin_Disable();
}

void Video_ADS_Call::onFrame() {
  handOut(world());
  if (!FreeCoin_BT) return;
  // Read after handOut, so a lock it has just started closes the buttons in this same frame.
  const bool open = offerOpen(world());
  FreeCoin_BT->interactable = open;
  if (FreeCoin_BT2) FreeCoin_BT2->interactable = open;
  if (Video_IMG) {
    if (open && !Video_IMG->isPlaying()) Video_IMG->play();
    if (!open && Video_IMG->isPlaying()) Video_IMG->stop();
  }
}

}  // namespace missions

/*
 * The object's tag picks the kind of pickup at start, and the player's touch turns it into a
 * stored count. The count is written before the displays are refreshed, because AiManager reads
 * its totals back from the same store. Destroying the object comes last and also marks it as taken
 * for later contacts.
 */
#include "hover_race/combat/rotate_obj.hpp"

#include "core/tags.hpp"
#include "engine/physics/collider.hpp"
#include "engine/pref_store.hpp"
#include "engine/world.hpp"
#include "hover_race/combat/ai_manager.hpp"
#include "hover_race/effects/vehicle_avfx.hpp"
#include "hover_race/race_control/game_manager.hpp"
#include "hover_race/race_control/race_keys.hpp"

namespace hover_race {

void RotateObj::onStart() {
  const engine::GameObject& self = gameObject();
  if (self.compareTag(core::tags::Crystal))
    coll = Collectable::Crystal;
  else if (self.compareTag(core::tags::Diamond))
    coll = Collectable::Diamond;
  else if (self.compareTag(core::tags::Shield))
    coll = Collectable::shield;
  else if (self.compareTag(core::tags::Nitro))
    coll = Collectable::nitro;
}

void RotateObj::onTriggerEnter(engine::Collider& other) {
  // The tag is checked on the collider's direct parent, so a collider on the tagged object itself
  // does not collect unless its own parent is tagged too.
  engine::GameObject* parent = other.gameObject().parent();
  if (!parent || !parent->compareTag(core::tags::Player)) return;
  // Several colliders of the ship may cross in one step; the pickup counts once.
  if (gameObject().destroyQueued()) return;
  engine::PrefStore& prefs = world().prefs();
  // Adds to the stored value: 250 crystals become 350 after one crystal pickup.
  auto add = [&prefs](std::string_view key, int amount) { prefs.setInt(key, prefs.getInt(key) + amount); };
  // OnGem receives 0 for a diamond and 1 for the other kinds.
  int flash = 1;
  switch (coll) {
    case Collectable::Crystal:
      add(keys::PlayAreaCrystal, kCrystalValue);
      break;
    case Collectable::Diamond:
      add(keys::PlayAreaDiamond, 1);
      flash = 0;
      break;
    case Collectable::shield:
      add(keys::useShield, 1);
      if (auto* gameManager = world().instance<GameManager>()) gameManager->RemainingNitroShield();
      break;
    case Collectable::nitro:
      add(keys::useNitro, 1);
      if (auto* gameManager = world().instance<GameManager>()) gameManager->RemainingNitroShield();
      break;
  }
  if (auto* vehicleAVFX = world().instance<VehicleAVFX>()) vehicleAVFX->OnGem(flash);
  if (auto* aiManager = world().instance<AiManager>()) aiManager->UpdateValues();
  destroy(gameObject());
}

}  // namespace hover_race

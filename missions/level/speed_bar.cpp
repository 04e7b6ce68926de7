/*
 * Feeds the gauge each frame: a stored speed of 75 fills half, and an object without an image is
 * skipped.
 */
#include "missions/level/speed_bar.hpp"

#include "engine/game_object.hpp"
#include "engine/pref_store.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "missions/missions_keys.hpp"

namespace missions {

void Speed_Bar::onFrame() {
  if (auto* gauge = gameObject().getComponent<engine::Image>())
    gauge->setFillAmount(world().prefs().getFloat(keys::CAR_SPEED_CHK) / kFullScale);
}

}  // namespace missions

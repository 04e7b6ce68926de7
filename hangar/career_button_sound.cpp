/*
 * Looks the sound manager up by type name on each call and uses the first one found.
 */
#include "hangar/career_button_sound.hpp"

#include "engine/world.hpp"

namespace hangar {

void playCareerButtonSound(engine::World& world, int index) {
  const auto managers = world.findComponentsByTypeName("CareerSoundManager", true);
  if (!managers.empty()) managers.front()->call("PlayButtonSound", index);
}

}  // namespace hangar

/*
 * Passes the string set on a button unchanged to the world's spaceSelectMethods channel; an
 * enabled SplashManager receives it in spaceSelectMethodsListener.
 */
#include "hangar/space_select_screen.hpp"

#include "engine/world.hpp"
#include "hangar/hangar_channels.hpp"

namespace hangar {

void SpaceSelectScreen::SpaceScreenMethodsHere(std::string value) {
  hangarChannels(world()).spaceSelectMethods.raise(value);
}

void SpaceSelectScreen::registerOperations(engine::Operations& ops) {
  ops.add("SpaceScreenMethodsHere", &SpaceSelectScreen::SpaceScreenMethodsHere);
}

}  // namespace hangar
